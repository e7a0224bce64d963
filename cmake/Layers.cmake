# The plug-in's folders under src/, lowest first. A folder's code includes its own headers and
# those of the folders before it, and its libraries link only libraries of those folders.
# scripts/layers reads these lists for its check of the includes; the build checks the links
# (check_layer_links, called when every library is known).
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
  sync          # the synchronizer's client and feeds
  handlers      # tools and the comments' handlers in the page view
  commands      # the comment commands of the Comments menu, above the tools they start
  dialogs       # the plug-in's dialogs
  features      # stamps, redaction, summaries, spelling, migration
  script        # the script objects
  review        # shared reviews, workflows, collaboration
  tracker       # the review tracker window
  panel         # the comments panel
  plugin        # start-up and shutdown, which know everyone
)
# Folders that are programs of their own and share no code with the plug-in.
set(VIDADI_APART installer)

# Links and includes that still point up, "lower>upper", each until the code that needs the
# upper folder moves down or the upper one calls through an interface of the lower. A pair comes
# out of this list once nothing of it is left; nothing new goes in.
set(VIDADI_KNOWN_UPWARD
  sync>tracker
  script>tracker
  review>tracker review>panel
)
