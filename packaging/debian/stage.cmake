# Run by CPack on the staged package tree, after "cmake --install" has filled it and before the
# package is made: adds what a Debian package has beside the installed files.
#   - /usr/share/doc/quorvane/copyright and changelog.gz
#   - every manual page compressed (gzip -9n: no name or time stamp, so the bytes are reproducible)
set(root "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
if(NOT IS_DIRECTORY "${root}/bin")
  message(FATAL_ERROR "stage.cmake: no staged program under ${root}")
endif()
set(debian "${CPACK_QUORVANE_DEBIAN_DIR}")
set(doc "${root}/share/doc/${CPACK_PACKAGE_NAME}")

file(MAKE_DIRECTORY "${doc}")
file(COPY_FILE "${debian}/copyright" "${doc}/copyright")
file(COPY_FILE "${debian}/changelog" "${doc}/changelog")

file(GLOB_RECURSE pages "${root}/share/man/*.[1-9]")
foreach(file IN LISTS pages ITEMS "${doc}/changelog")
  execute_process(COMMAND gzip -9nf "${file}" RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "stage.cmake: gzip ${file} failed")
  endif()
endforeach()
# Folders as dpkg wants them (0755), whatever the umask of the install was.
file(GLOB_RECURSE staged LIST_DIRECTORIES true "${root}/*")
foreach(path IN LISTS staged)
  if(IS_DIRECTORY "${path}")
    file(CHMOD "${path}" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                               WORLD_READ WORLD_EXECUTE)
  endif()
endforeach()
