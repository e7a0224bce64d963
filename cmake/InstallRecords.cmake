# Run by `cmake --install` after the files of one application (Install.cmake). Writes, in
# PREFIX/share/APP:
#   pmi.plist          the installer metadata: "PMIVersionNumber" and "PMIProductUpdateRevision"
#   Info.plist         the application's identifier, name and version
#   SHInit.xml         names the self-repair manifest
#   ENU80SelfHeal.xml  the self-repair manifest: every file of the application with its SHA-256
# and, for the viewer, a desktop entry in PREFIX/share/applications. An update package sets
# VERDANT_PACKAGE_VERSION (and perhaps VERDANT_PACKAGE_REVISION) to record its own version, and
# VERDANT_PACKAGING to leave out the desktop entry, whose Exec names the prefix.

set(version "${VERDANT_RECORDS_VERSION}")
if(DEFINED ENV{VERDANT_PACKAGE_VERSION} AND NOT "$ENV{VERDANT_PACKAGE_VERSION}" STREQUAL "")
  set(version "$ENV{VERDANT_PACKAGE_VERSION}")
endif()
set(revision 0)
if(DEFINED ENV{VERDANT_PACKAGE_REVISION} AND NOT "$ENV{VERDANT_PACKAGE_REVISION}" STREQUAL "")
  set(revision "$ENV{VERDANT_PACKAGE_REVISION}")
endif()
if(NOT version MATCHES "^[0-9]+(\\.[0-9]+)*$")
  message(FATAL_ERROR "the version \"${version}\" is not numbers separated by dots")
endif()
if(NOT revision MATCHES "^[0-9]+$")
  message(FATAL_ERROR "the update revision \"${revision}\" is not a whole number")
endif()

# A prefix given as a relative path is taken from the folder the install runs in, as cmake's
# own install rules take it; the files it lists then have ".." parts, made plain here.
set(prefix "${CMAKE_INSTALL_PREFIX}")
cmake_path(ABSOLUTE_PATH prefix NORMALIZE)
set(root "$ENV{DESTDIR}${prefix}")
set(records "${root}/share/${VERDANT_RECORDS_APP}")
set(manifest_name "ENU80SelfHeal.xml")

function(xml_escaped out text)
  string(REPLACE "&" "&amp;" text "${text}")
  string(REPLACE "<" "&lt;" text "${text}")
  string(REPLACE ">" "&gt;" text "${text}")
  string(REPLACE "\"" "&quot;" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

function(write_record name text)
  file(WRITE "${records}/${name}" "${text}")
  list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${records}/${name}")
  set(CMAKE_INSTALL_MANIFEST_FILES "${CMAKE_INSTALL_MANIFEST_FILES}" PARENT_SCOPE)
endfunction()

xml_escaped(app_xml "${VERDANT_RECORDS_APP}")
xml_escaped(id_xml "${VERDANT_RECORDS_ID}")
set(plist_head "<?xml version=\"1.0\" encoding=\"UTF-8\"?>
<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">
<plist version=\"1.0\">
<dict>
")
write_record(pmi.plist "${plist_head}\t<key>PMIVersionNumber</key>
\t<string>${version}</string>
\t<key>PMIProductUpdateRevision</key>
\t<integer>${revision}</integer>
</dict>
</plist>
")
write_record(Info.plist "${plist_head}\t<key>CFBundleIdentifier</key>
\t<string>${id_xml}</string>
\t<key>CFBundleName</key>
\t<string>${app_xml}</string>
\t<key>CFBundleShortVersionString</key>
\t<string>${version}</string>
</dict>
</plist>
")
write_record(SHInit.xml "<?xml version=\"1.0\" encoding=\"UTF-8\"?>
<SHInit>
\t<selfHealFile>${manifest_name}</selfHealFile>
</SHInit>
")

# The manifest lists what this application installed, the records above included.
list(SUBLIST CMAKE_INSTALL_MANIFEST_FILES ${VERDANT_RECORDS_FIRST} -1 listed)
set(installed "")
foreach(file IN LISTS listed)
  cmake_path(ABSOLUTE_PATH file NORMALIZE)
  list(APPEND installed "${file}")
endforeach()
list(REMOVE_DUPLICATES installed)
list(SORT installed)
set(entries "")
foreach(file IN LISTS installed)
  if(IS_DIRECTORY "${file}" OR NOT EXISTS "${file}")
    continue()
  endif()
  file(RELATIVE_PATH relative "${root}" "${file}")
  file(SHA256 "${file}" digest)
  xml_escaped(relative_xml "${relative}")
  string(APPEND entries "\t<file path=\"${relative_xml}\" sha256=\"${digest}\"/>\n")
endforeach()
file(WRITE "${records}/${manifest_name}" "<?xml version=\"1.0\" encoding=\"UTF-8\"?>
<selfHeal application=\"${app_xml}\" version=\"${version}\">
${entries}</selfHeal>
")
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${records}/${manifest_name}")

if(VERDANT_RECORDS_DESKTOP_ENTRY AND NOT DEFINED ENV{VERDANT_PACKAGING})
  # Lets the update installer, and the desktop, find this copy by its identifier. The
  # program's path is a quoted argument of Exec, then escaped again as a string value. %U:
  # the desktop hands files as file URLs and "verdant:" links as they are.
  set(exec "${prefix}/bin/${VERDANT_RECORDS_APP}")
  string(REPLACE "\\" "\\\\" exec "${exec}")
  string(REPLACE "\"" "\\\"" exec "${exec}")
  string(REPLACE "`" "\\`" exec "${exec}")
  string(REPLACE "$" "\\$" exec "${exec}")
  string(REPLACE "\\" "\\\\" exec "${exec}")
  file(WRITE "${root}/share/applications/${VERDANT_RECORDS_ID}.desktop" "[Desktop Entry]
Type=Application
Name=Verdant
Comment=View PDF documents and review their comments
Exec=\"${exec}\" %U
MimeType=application/pdf;x-scheme-handler/verdant;
Categories=Office;Viewer;
")
  list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${root}/share/applications/${VERDANT_RECORDS_ID}.desktop")
endif()
