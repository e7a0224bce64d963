# The plug-in's folders under src/, lowest first. A folder's code includes its own headers and
# those of the folders before it, and its libraries link only libraries of those folders.
# scripts/layers reads these lists for its check of the includes; the build checks the links
# (check_layer_links, called when every library is known). Nothing points up: where a lower
# folder needs an answer only a higher one has, the higher one hands it a call at start-up (the
# plug-in's init steps wire them).
set(VIDADI_LAYERS
  core          # hosts' tables, atoms, aggregates, texts, errors, preferences
  model         # the comment document model
  appearance    # appearance streams
  types         # one folder per comment type
  selection     # the viewer's selection of comments, in whole groups
  platform      # operating-system services through the host
  ui            # menus, alerts, toolkit, page views, property bar
  net           # HTTP, WebDAV, SMB, credentials, byte codings and filters
  soap          # SOAP envelopes and requests over net, service discovery
  sync          # the synchronizer's client, its feeds and the comments they carry
  handlers      # tools and the comments' handlers in the page view
  commands      # the comment commands of the Comments menu, above the tools they start
  dialogs       # the plug-in's dialogs
  features      # stamps, redaction, summaries, spelling, migration
  script        # the script objects
  tracker       # the tracker window, its feed panels and the RSS script objects
  review        # shared reviews, workflows, collaboration, and the reviews in the tracker
  panel         # the comments panel
  plugin        # start-up and shutdown, which know everyone
)
# Folders that are programs of their own and share no code with the plug-in.
set(VIDADI_APART installer)
