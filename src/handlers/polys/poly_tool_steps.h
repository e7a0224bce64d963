#pragma once
// The start-up steps of the polygon, cloud and polyline tools. Their
// handlers and buttons are kept by the handler and button shelves, which
// destroy the buttons first at unload.

namespace vidadi {

/// The cloud's tool and handler, then its button; first of the shape tools.
bool InitPolygonCloudTool();
/// The polyline's tool and handler with its button.
bool InitPolyLineTool();
/// The polygon's, with its button; its handler takes over Polygon comments
/// from the cloud's.
bool InitPolygonTool();

}  // namespace vidadi
