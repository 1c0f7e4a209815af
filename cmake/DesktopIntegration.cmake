# Desktop integration: the desktop entry, the icon in the hicolor theme and
# the AppStream metainfo, installed where freedesktop desktops look for them.
# One id names all three and the program's desktop file name. The icon is
# also compiled into the program, which falls back to it when the icon theme
# does not hold it. The icon files come from scripts/make_icon.py.
set(LANETALLY_APP_ID io.github.lanetally.Manager)
set(LANETALLY_ICON_SIZES 16 32 48 64 128 256)
set(LANETALLY_HICOLOR ${CMAKE_SOURCE_DIR}/resources/icons/hicolor)
set(LANETALLY_ICONS_DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)

set(icon_pngs "")
foreach(size IN LISTS LANETALLY_ICON_SIZES)
  set(png ${LANETALLY_HICOLOR}/${size}x${size}/apps/${LANETALLY_APP_ID}.png)
  list(APPEND icon_pngs ${png})
  install(FILES ${png} DESTINATION ${LANETALLY_ICONS_DESTINATION}/${size}x${size}/apps)
endforeach()
install(FILES ${LANETALLY_HICOLOR}/scalable/apps/${LANETALLY_APP_ID}.svg
        DESTINATION ${LANETALLY_ICONS_DESTINATION}/scalable/apps)

# The built-in window icon: the PNG sizes (no SVG, which would need Qt's SVG
# plugin at run time).
qt_add_resources(lanetally_app_gui lanetally_app_icon
  PREFIX "/"
  BASE ${CMAKE_SOURCE_DIR}/resources
  FILES ${icon_pngs})
target_compile_definitions(lanetally_app_gui PRIVATE LANETALLY_APP_ID="${LANETALLY_APP_ID}")

install(FILES ${CMAKE_SOURCE_DIR}/resources/desktop/${LANETALLY_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The desktop entry starts the program by its full installed path, so the
# menu finds it whether or not the bin folder is on the session's PATH. The
# prefix is known only when installing (`cmake --install --prefix`), so the
# entry is written then.
set(desktop_in ${CMAKE_SOURCE_DIR}/resources/desktop/${LANETALLY_APP_ID}.desktop.in)
set(desktop_out ${CMAKE_BINARY_DIR}/${LANETALLY_APP_ID}.desktop)
install(CODE "
  set(LANETALLY_APP_ID \"${LANETALLY_APP_ID}\")
  set(bindir \"${CMAKE_INSTALL_BINDIR}\")
  if(NOT IS_ABSOLUTE \"\${bindir}\")
    set(bindir \"\${CMAKE_INSTALL_PREFIX}/\${bindir}\")
  endif()
  set(program \"\${bindir}/lanetally\")
  if(program MATCHES \"^[A-Za-z0-9_./+@,:-]+$\")
    set(LANETALLY_EXEC \"\${program}\")
  elseif(program MATCHES \"^[A-Za-z0-9_./+@,:~ -]+$\")
    set(LANETALLY_EXEC \"\\\"\${program}\\\"\")
  else()
    message(WARNING \"\${program}: a path the desktop entry cannot name; it runs lanetally from the PATH\")
    set(LANETALLY_EXEC lanetally)
  endif()
  configure_file(\"${desktop_in}\" \"${desktop_out}\" @ONLY)
")
install(FILES ${desktop_out} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
