#pragma once
// The tracker module: keeps the containers (tabs) and sources (resources
// placed in them) that code registers, opens the tracker window and
// replays every registration into it, and drives the open window. Other
// plug-ins reach it through the exported "SOAP" table (selectors 36-38).
//
// Owner: the plug-in (made in the init sequence, ended at unload). Main
// thread only.

#include <cstdint>
#include <string>

#include "core/agg/agg.h"
#include "tracker/window/tracker_records.h"

namespace vidadi::tracker_module {

bool CreateTrackerModule();
bool DestroyTrackerModule();

/// Keeps a container, in display order; adds it to an open window.
void RegisterContainer(const TrackerContainer& container);
/// Keeps a source; an open window places it at once.
void RegisterSource(const TrackerSource& source);
/// A local feed's new content (its resource's); nothing while closed.
void SetFeedContent(std::int32_t id, CAgg feed);
/// The root resource of the container of that URN: the open window's,
/// which has it already, else the resource manager's answer.
std::int32_t ContainerRootId(const std::string& urn);

bool IsTrackerOpen();
/// Opens the window on the container of that URN (empty: the first), or
/// closes it. False when the host cannot show one or the synchronizer is
/// turned off.
bool ShowTracker(const std::string& urn, bool show);
/// Selects the URL (and fragment) in the container of the open window.
void SelectInTracker(const std::string& urn, const std::string& url, const std::string& fragment);
/// Opens the tracker on its first container.
void OpenReviewTracker();

// The exported entries.
void SoapRegisterContainer(const TrackerContainerRec* record);
void SoapRegisterSource(const TrackerSourceRec* record);
void SoapSetFeed(std::int32_t id, SXCabinet cabinet);

}  // namespace vidadi::tracker_module
