# `cmake --install` lays a prefix out as the build does: bin/verdant, plugins/Vidadi.so,
# share/verdant and share/vidadi, and the synchronizer beside them when it is built.
# Each application is a component named for its program, so that an update package can
# hold them apart, and each gets its installer records in share/NAME (InstallRecords.cmake).

set(VERDANT_BUNDLE_ID_PREFIX "example.vidadi")
set(VERDANT_RECORDS_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/InstallRecords.cmake)

# Starts the list of files that the records of `app` will describe.
function(_verdant_records_begin app)
  install(CODE "list(LENGTH CMAKE_INSTALL_MANIFEST_FILES VERDANT_RECORDS_FIRST)" COMPONENT ${app})
endfunction()

# Writes the records of `app` for the files installed since _verdant_records_begin.
function(_verdant_records_end app identifier)
  install(CODE "set(VERDANT_RECORDS_APP [[${app}]])
set(VERDANT_RECORDS_ID [[${identifier}]])
set(VERDANT_RECORDS_VERSION [[${PROJECT_VERSION}]])
set(VERDANT_RECORDS_DESKTOP_ENTRY [[${ARGN}]])
include([[${VERDANT_RECORDS_SCRIPT}]])" COMPONENT ${app})
endfunction()

_verdant_records_begin(verdant)
install(TARGETS verdant RUNTIME DESTINATION bin COMPONENT verdant)
install(TARGETS Vidadi LIBRARY DESTINATION plugins COMPONENT verdant)
install(DIRECTORY ${VIDADI_SHARE_DIR}/verdant ${VIDADI_SHARE_DIR}/vidadi DESTINATION share
        COMPONENT verdant)
_verdant_records_end(verdant ${VERDANT_BUNDLE_ID_PREFIX}.verdant desktop)

# The synchronizer's folder may be added after this file is read: look for it at the end.
function(_verdant_install_synchronizer)
  if(TARGET KorvoResourceSynchronizer)
    _verdant_records_begin(KorvoResourceSynchronizer)
    install(TARGETS KorvoResourceSynchronizer RUNTIME DESTINATION bin
            COMPONENT KorvoResourceSynchronizer)
    _verdant_records_end(KorvoResourceSynchronizer
                         ${VERDANT_BUNDLE_ID_PREFIX}.KorvoResourceSynchronizer)
  endif()
endfunction()
cmake_language(DEFER CALL _verdant_install_synchronizer)
