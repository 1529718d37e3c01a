# Installing the program as a Linux program: the executable, its data files,
# its message catalogs and the completion of its command line for bash, the
# manual pages (English, and Russian for `man -L ru`), the desktop entry
# with its icons and AppStream metainfo, the copyright file and changelog,
# all in the GNU directories under CMAKE_INSTALL_PREFIX (make install
# PREFIX=… DESTDIR=…, taken away again by make uninstall); and the Debian
# package of the same (make package). KORVENTA_DATA_DIR comes from the
# top-level CMakeLists.txt.

# Every directory the rules below install into. Installing records which of
# them (and of their parents) it creates, beside the install manifest, so
# that uninstall.cmake takes those away again and leaves the ones that were
# there before.
set(KORVENTA_INSTALL_DIRS ${CMAKE_INSTALL_BINDIR} ${CMAKE_INSTALL_DATADIR}/korventa ${CMAKE_INSTALL_DOCDIR}
    ${CMAKE_INSTALL_MANDIR}/man1 ${CMAKE_INSTALL_MANDIR}/ru/man1 ${CMAKE_INSTALL_DATADIR}/applications
    ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps ${CMAKE_INSTALL_DATADIR}/icons/hicolor/48x48/apps
    ${CMAKE_INSTALL_DATADIR}/metainfo ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)
foreach(language ${KORVENTA_LANGUAGES})
  list(APPEND KORVENTA_INSTALL_DIRS ${CMAKE_INSTALL_LOCALEDIR}/${language}/LC_MESSAGES)
endforeach()
install(CODE "set(KORVENTA_INSTALL_DIRS \"${KORVENTA_INSTALL_DIRS}\")
set(KORVENTA_DIRECTORY_RECORD \"${PROJECT_BINARY_DIR}/install_directories.txt\")")
install(SCRIPT ${CMAKE_CURRENT_LIST_DIR}/record_directories.cmake)

install(TARGETS korventa RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# A stripped install (the package's) also drops the compiler's notes, as
# Debian's own packages do.
install(CODE "if(CMAKE_INSTALL_DO_STRIP)
  execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
                  \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/korventa\" COMMAND_ERROR_IS_FATAL ANY)
endif()")
install(FILES ${RUN_DATA} DESTINATION ${CMAKE_INSTALL_DATADIR}/korventa)

# The message catalogs the build compiled (CMakeLists.txt), one a language,
# and the completion of the command line for bash.
foreach(language ${KORVENTA_LANGUAGES})
  install(FILES ${RUN_LOCALE_DIR}/${language}/LC_MESSAGES/korventa.mo
          DESTINATION ${CMAKE_INSTALL_LOCALEDIR}/${language}/LC_MESSAGES)
endforeach()
install(FILES ${CMAKE_CURRENT_LIST_DIR}/completion/korventa
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)

# The licences: the copyright file of the whole (Debian's machine-readable
# format) and the stroke font's acknowledgement, which travels with it.
install(FILES ${CMAKE_CURRENT_LIST_DIR}/copyright ${PROJECT_SOURCE_DIR}/data/HERSHEY-LICENSE
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The pages written by tools/manual/make_manual.py, with the data directory
# and the version of this build filled in, and the changelog, each
# compressed as Debian keeps them (gzip -n: no name or time stored).
set(MAN_DIR ${PROJECT_BINARY_DIR}/man)
configure_file(${CMAKE_CURRENT_LIST_DIR}/man/korventa.en.1.in ${MAN_DIR}/en/korventa.1 @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/man/korventa.1.in ${MAN_DIR}/ru/korventa.1 @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/changelog ${PROJECT_BINARY_DIR}/doc/changelog COPYONLY)
set(KORVENTA_COMPRESSED)
foreach(file ${MAN_DIR}/en/korventa.1 ${MAN_DIR}/ru/korventa.1 ${PROJECT_BINARY_DIR}/doc/changelog)
  add_custom_command(OUTPUT ${file}.gz COMMAND gzip -9 -n -k -f ${file} DEPENDS ${file} VERBATIM)
  list(APPEND KORVENTA_COMPRESSED ${file}.gz)
endforeach()
add_custom_target(korventa_compressed_docs ALL DEPENDS ${KORVENTA_COMPRESSED})
install(FILES ${MAN_DIR}/en/korventa.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${MAN_DIR}/ru/korventa.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/ru/man1)
install(FILES ${PROJECT_BINARY_DIR}/doc/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The desktop entry, its icon as drawn (SVG) and at the 48x48 pixels the
# icon theme asks for (made from the SVG by make icon), and the AppStream
# metainfo that software centres list.
install(FILES ${CMAKE_CURRENT_LIST_DIR}/korventa.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/korventa.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/korventa-48.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/48x48/apps
        RENAME korventa.png)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/org.example.korventa.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Uninstalling what the last install from this build directory installed
# (make uninstall, with the same DESTDIR).
add_custom_target(uninstall COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${PROJECT_BINARY_DIR}
                                    -P ${CMAKE_CURRENT_LIST_DIR}/uninstall.cmake VERBATIM)

# The Debian package: the files above under the configured prefix, the
# dependencies read off the executable's shared libraries by dpkg-shlibdeps,
# and a prerm that takes man's formatted copies of the pages away with them.
# scripts/build-package gives the build Debian's hardening flags.
execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE KORVENTA_DEB_ARCH
                OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME korventa)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_CONTACT "korventa developers <korventa@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "solar eclipse predicted from its lunation number and animated")
set(CPACK_PACKAGE_DESCRIPTION "korventa predicts a solar eclipse from its lunation number, the count of new
moons since January 1900, and animates it: the Earth seen from the Sun with
its continents turning, the Moon's penumbra and umbra crossing it, and the
date and time on every frame. Without an argument it shows the eclipse of
1185 May 1 and closes with the chronicle that describes it. It runs in a
window (with SDL2), headless or recorded to a GIF or a video.

It also finds the eclipse nearest a date and lists the eclipses of a span of
years with their facts, from its own theory or from the Swiss Ephemeris;
tells how an eclipse is seen from a place; and writes its path as GeoJSON.
Its messages are in English or, in a Russian locale, in Russian; the
demonstration's own texts are Russian.")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The window's libraries are loaded only when a window opens
# (platform/desktop/window_libraries.cpp); without them there is no window,
# and everything else works. The precise mode's data files. FFmpeg's
# libraries are loaded only when a video is recorded
# (platform/recorders/video/video_libraries.cpp), by the major versions of the
# headers, which name Debian's packages of them (libavcodec59, ...).
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libsdl2-2.0-0, libx11-6, swe-standard-data")
if(KORVENTA_VIDEO)
  foreach(library libavcodec libavformat libavutil)
    string(REGEX MATCH "^[0-9]+" major "${LIBAV_${library}_VERSION}")
    string(APPEND CPACK_DEBIAN_PACKAGE_RECOMMENDS ", ${library}${major}")
  endforeach()
endif()
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${CMAKE_CURRENT_LIST_DIR}/prerm)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${KORVENTA_DEB_ARCH})
set(CPACK_DEBIAN_FILE_NAME korventa_${PROJECT_VERSION}_${KORVENTA_DEB_ARCH}.deb)
include(CPack)
