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

# The sub-folders of the two largest folders, lowest first, by the same rule for includes
# (scripts/layers checks them): a sub-folder includes its own headers and those of the
# sub-folders before it. "." is the folder's own files.
set(VIDADI_MODEL_LAYERS
  textstate     # the default appearance's text state
  props         # the atoms of property names and of the keys the model reads
  names         # comments' names: the index per page, names derived from a dictionary
  impl          # the implementation base of every subtype, around the host's annotation
  .             # the comment, the factory and its registry, replies and groups, list batches
  sort          # sort orders, and the factory's listings ordered by them
  filter        # which comments show, print and list; the listings' filter
  defaults      # the tools' default properties, loaded into the factory
  states        # review states as replies, and the filter's state test
  handlers      # the host's annotation handlers and comment drivers
)
set(VIDADI_REVIEW_LAYERS
  workflow      # the registry of review workflows and its per-document records
  ui            # the review dialogs: the e-mail review dialog
  comparison    # the comment store's comparison of its records with the document
  collab        # the collaboration manager, review locations, the script store, member calls
  fdf           # comments to and from FDF files, by reviewer
  store         # the folder store: one FDF file per reviewer, on disk or WebDAV
  offline       # offline and archive copies of review documents
  mail          # e-mail reviews: packages mailed, returned comments merged
  approval      # the approval toolbar
  shared        # the shared reviews' comment store, through the synchronizer
  servers       # review servers and ReviewInfo objects
  invite        # inviting reviewers: packages, their script, inviters
  instances     # the link between two running copies of the program
  browser       # browser-based reviews started here
  links         # the commands "verdant:" links reach
  scripting     # the Collab script objects and their members
  status        # the bars that say which kind of review a document is in
  tracker       # the review tracker's feeds and panels
  sharedui      # the shared-review toolbar, status button and bezel
  prefs         # the Reviewing page of the Preferences window
  commands      # the review items of the Review & Comment menu, tool buttons
)

# The host's folders under host/, lowest first, by the same rule for includes (scripts/layers
# checks them; the host's libraries link as one program).
set(VERDANT_LAYERS
  runtime       # atoms, tables, callbacks, error frames, notifications, files, cabinets, texts,
                # the preference store
  crypto        # digests
  net           # HTTP on libcurl behind "Conduit"
  document      # documents and their objects on qpdf, saving, FDF
  text          # system fonts, their metrics, shaping and layout
  structure     # the logical structure of tagged documents, where its marked content paints
  forms         # stamp files' forms and calculations
  render        # pages and comments' appearances drawn by Poppler, page geometry and page text
  undo          # the undo stack
  records       # the small interfaces the window implements for the tables and commands
  opening       # documents opened as the user would, FDF files opened into their documents
  guard         # the edge between Qt's event loop and host work
  icons         # icons from plug-ins' streams, files and image lists
  bars          # menus, the menu bar, context menus, toolbars and tools' buttons
  widgets       # the dialog toolkits and view suites on Qt widgets
  panels        # plug-ins' panels and tree lists, the progress of long work
  mail          # MIME messages over SMTP
  media         # attachments, sound, spelling
  redaction     # the redaction engine
  script        # the script engine
  console       # the script console's dock
  compare       # two versions of a document compared
  print         # printing with comments
  commands      # named commands and their handlers
  viewer        # the page view, navigation, tools, text selection, find
  comments      # the comment views over the viewer's pages
  howto         # the how-to panel
  organizer     # the organizer window
  window        # the document window and the application, which put the rest together
  tracker       # the tracker window's views
  desktop       # the busy cursor, clipboard pictures, the window mode
  wsdl          # service descriptions for the "XFA" table
  tables        # one file per served table, which know every folder below
  app           # the program
)
