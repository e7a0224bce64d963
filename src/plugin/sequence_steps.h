#pragma once
// The init and term steps that bring together the work of more than one
// subsystem, or whose name another function of the plug-in already has.
// The tool steps are in tool_steps.h; steps that one subsystem's function
// does alone are called directly by the sequences.

namespace vidadi::steps {

// ---- init ----
/// The annotation factory with the model's options, and the "Markup" search
/// type that finds comments through it.
bool CreateAnnotFactory();
/// The Comment task of the window's task bar.
bool CreateTasksModule();
/// The collaboration manager, then the comment filter's review-state test,
/// which asks it.
bool CreateCollabMgr();
/// The Comments menu's Show submenu, and the review buttons of the "Commenting" toolbar with
/// the panel's Show button first.
bool CreateReviewToolButtons();
/// The Review & Comment task menu's review items.
bool InstallReviewWorkflowItems();
/// The synchronizer's client, told how to find out whether the user is in a shared review and
/// how to make the feed panels that scripts bring.
bool CreateResourceManagerClient();
/// The properties toolbar's rules and its view of the active tool, and the provider of the
/// Properties window, which shows the same properties.
bool RegisterToolbarVisibility();
/// The catalogue as the source of stamps' pictures, then the Stamp
/// implementation factory.
bool RegisterStampImpl();

// ---- term ----
/// The Stamps menu and its palette, which follow the catalogue, then the
/// catalogue.
bool DestroyStampCatalog();
/// The module Term walk, then the grouping module, which no step of its
/// own frees.
bool TermAllModules();
/// The word-position caches and the review states of comment migration.
bool DestroyWordPointCaches();
/// An open Properties window closes, then the properties toolbar's rules go.
bool UnregisterToolbarVisibility();
/// The Comments menus, with the Show submenu in them.
bool DestroyReviewToolButtons();
/// The viewer's manager.
bool DestroyVXMgr();
/// The Stamp implementation factory, then the source of its pictures.
bool UnregisterStampImpl();
/// The annotation factory's observer, the factory and the standard font
/// table that its appearances used.
bool DestroyAnnotFactory();

}  // namespace vidadi::steps
