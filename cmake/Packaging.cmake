# The Debian package (`make package`, scripts/build-package.sh): CPack's DEB
# generator packs what the install rules install, under /usr. The runtime
# libraries come from the programs themselves (dpkg-shlibdeps); the fonts the
# program maps its typefaces to and Qt's Japanese translation are loaded at
# run time, so they are named by hand. The manual pages install with every
# install; the copyright and changelog files of /usr/share/doc only into the
# package (LANETALLY_PACKAGE, set by scripts/build-package.sh).
option(LANETALLY_PACKAGE "Install the Debian package's documentation files" OFF)
set(LANETALLY_MAINTAINER "The Lanetally Manager developers <lanetally-manager@users.noreply.github.com>"
    CACHE STRING "The package's maintainer, name and address")

set(packaging ${CMAKE_SOURCE_DIR}/packaging)
set(packaging_out ${CMAKE_BINARY_DIR}/packaging)
file(MAKE_DIRECTORY ${packaging_out})

# gzip -9n: the best compression and no time stamp in the header, so the same
# text always gives the same bytes.
function(lanetally_gzip input output)
  execute_process(COMMAND gzip -9nc ${input} OUTPUT_FILE ${output} RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "gzip ${input} failed: ${status}")
  endif()
endfunction()

foreach(page lanetally lanetally-cli)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${packaging}/${page}.1)
  lanetally_gzip(${packaging}/${page}.1 ${packaging_out}/${page}.1.gz)
  install(FILES ${packaging_out}/${page}.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()

if(LANETALLY_PACKAGE)
  # The changelog entry of this version, dated by the metainfo's release of it.
  set(metainfo ${CMAKE_SOURCE_DIR}/resources/desktop/${LANETALLY_APP_ID}.metainfo.xml)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${metainfo})
  file(READ ${metainfo} metainfo_text)
  if(NOT metainfo_text MATCHES "<release version=\"${PROJECT_VERSION}\" date=\"([0-9-]+)\"")
    message(FATAL_ERROR "${metainfo} has no release ${PROJECT_VERSION} with a date")
  endif()
  execute_process(COMMAND date -u -R -d "${CMAKE_MATCH_1} 12:00:00"
                  OUTPUT_VARIABLE LANETALLY_RELEASE_DATE OUTPUT_STRIP_TRAILING_WHITESPACE
                  COMMAND_ERROR_IS_FATAL ANY)
  configure_file(${packaging}/changelog.in ${packaging_out}/changelog @ONLY)
  lanetally_gzip(${packaging_out}/changelog ${packaging_out}/changelog.gz)
  install(FILES ${packaging}/copyright ${packaging_out}/changelog.gz
          DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/lanetally)
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lanetally)
set(CPACK_PACKAGE_VENDOR "The Lanetally Manager developers")
set(CPACK_PACKAGE_CONTACT "${LANETALLY_MAINTAINER}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
set(CPACK_STRIP_FILES ON)
set(CPACK_LANETALLY_STRIP ${CMAKE_STRIP})
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/cmake/PackageStrip.cmake)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "fonts-ipafont-gothic, fonts-ipafont-mincho, fonts-liberation2, qt6-translations-l10n, libxlsxwriter4")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
file(READ ${packaging}/description.txt CPACK_DEBIAN_PACKAGE_DESCRIPTION)
string(STRIP "${CPACK_DEBIAN_PACKAGE_DESCRIPTION}" CPACK_DEBIAN_PACKAGE_DESCRIPTION)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${packaging}/description.txt)
include(CPack)
