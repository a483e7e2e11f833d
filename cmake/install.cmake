# What `cmake --install` puts in place, and the Debian package made of it
# (`cpack -G DEB` in the build folder): the player and the author's tools,
# MIRETON (source, compiled files, walkthrough), the web player (with
# YOL_WEB_PLAYER), the documents and the manual pages. Nothing of the tests,
# benchmarks or fuzz targets.
include(GNUInstallDirs)

set(YOL_GAMES_DIR ${CMAKE_INSTALL_DATADIR}/yol/games)

# The player finds the installed games from where it lies itself, so the
# folder is given to it relative to its own.
file(RELATIVE_PATH YOL_GAMES_BESIDE_PROGRAM ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DATADIR}/yol/games)
target_compile_definitions(yol PRIVATE YOL_GAMES_BESIDE_PROGRAM="${YOL_GAMES_BESIDE_PROGRAM}")

install(TARGETS yol qlnmake qlndump RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# MIRETON, compiled by this build's own compiler, with its source and its
# walkthrough (as typed lines, and as a game test for qlnmake --test).
set(YOL_MIRETON_SOURCE ${CMAKE_SOURCE_DIR}/games/mireton/MIRETON.qln)
set(YOL_MIRETON_BUILT ${CMAKE_BINARY_DIR}/installed-games/mireton)
add_custom_command(
  OUTPUT ${YOL_MIRETON_BUILT}/compiled.stamp
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${YOL_MIRETON_BUILT}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${YOL_MIRETON_BUILT}
  COMMAND qlnmake ${YOL_MIRETON_SOURCE} -o ${YOL_MIRETON_BUILT}
  COMMAND ${CMAKE_COMMAND} -E touch ${YOL_MIRETON_BUILT}/compiled.stamp
  DEPENDS qlnmake ${YOL_MIRETON_SOURCE}
  COMMENT "Compiling MIRETON for installing"
  VERBATIM)
add_custom_target(mireton_game ALL DEPENDS ${YOL_MIRETON_BUILT}/compiled.stamp)
install(DIRECTORY ${YOL_MIRETON_BUILT}/ DESTINATION ${YOL_GAMES_DIR}/mireton PATTERN compiled.stamp EXCLUDE)
install(FILES ${YOL_MIRETON_SOURCE} ${CMAKE_SOURCE_DIR}/games/mireton/walkthrough.txt
        ${CMAKE_SOURCE_DIR}/games/mireton/walkthrough.test DESTINATION ${YOL_GAMES_DIR}/mireton)

# The web player for qlnmake --release: the player built as WebAssembly by
# Debian's emscripten in the web preset's build folder (build-web/, the one
# ./web.sh builds and serves from, so that neither builds it twice), with the
# page from web/, installed in share/yol/web/ (where an installed qlnmake
# finds it, beside its bin/).
option(YOL_WEB_PLAYER "Build the web player with emscripten and install it, for qlnmake --release" OFF)
if(YOL_WEB_PLAYER)
  find_program(YOL_EMCMAKE emcmake REQUIRED)
  find_program(YOL_NODE node REQUIRED)
  set(YOL_WEB_BUILD ${CMAKE_SOURCE_DIR}/build-web)
  set(YOL_WEB_PAGE ${CMAKE_SOURCE_DIR}/web/index.html ${CMAKE_SOURCE_DIR}/web/yol.css ${CMAKE_SOURCE_DIR}/web/yol.js
                   ${CMAKE_SOURCE_DIR}/web/sw.js)
  file(GLOB_RECURSE YOL_PLAYER_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*.cpp ${CMAKE_SOURCE_DIR}/src/*.h)
  # Debian's emcc runs its tools on the system's Node.js, with Debian's
  # Node.js modules. The folder is configured as ./web.sh configures it.
  set(YOL_EMSCRIPTEN_ENV ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
  set(YOL_WEB_STAMP ${CMAKE_BINARY_DIR}/web-player.stamp)
  add_custom_command(
    OUTPUT ${YOL_WEB_STAMP}
    COMMAND ${YOL_EMSCRIPTEN_ENV} ${YOL_EMCMAKE} ${CMAKE_COMMAND} --preset web
            "-DCMAKE_CROSSCOMPILING_EMULATOR=${YOL_NODE}$<SEMICOLON>--no-experimental-fetch"
    COMMAND ${YOL_EMSCRIPTEN_ENV} ${CMAKE_COMMAND} --build ${YOL_WEB_BUILD} --target yol_web
    COMMAND ${CMAKE_COMMAND} -E touch ${YOL_WEB_STAMP}
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
    DEPENDS ${YOL_PLAYER_SOURCES} ${CMAKE_SOURCE_DIR}/CMakeLists.txt
    COMMENT "Building the web player with emscripten (build-web/)"
    VERBATIM)
  add_custom_target(web_player ALL DEPENDS ${YOL_WEB_STAMP})
  install(FILES ${YOL_WEB_PAGE} ${YOL_WEB_BUILD}/yol-player.js ${YOL_WEB_BUILD}/yol-player.wasm
          DESTINATION ${CMAKE_INSTALL_DATADIR}/yol/web)
endif()

# The documents: every docs/*.md (the language reference, the protocols) and
# the RegTest file that docs/remglk.md shows.
file(GLOB YOL_DOCUMENTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/docs/*.md ${CMAKE_SOURCE_DIR}/docs/*.regtest)
install(FILES ${YOL_DOCUMENTS} DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The manual pages, kept as page source in docs/ and installed compressed
# (gzip -n, so that the same source always makes the same bytes).
find_program(YOL_GZIP gzip REQUIRED)
set(YOL_MAN_PAGES docs/yol.6 docs/qlnmake.1 docs/qlndump.1)
set(YOL_MAN_BUILT)
foreach(page ${YOL_MAN_PAGES})
  get_filename_component(name ${page} NAME)
  string(REGEX REPLACE ".*\\." "" section ${name})
  set(built ${CMAKE_BINARY_DIR}/man/${name}.gz)
  add_custom_command(
    OUTPUT ${built}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
    COMMAND ${YOL_GZIP} -9 -n -c ${CMAKE_SOURCE_DIR}/${page} > ${built}
    DEPENDS ${CMAKE_SOURCE_DIR}/${page}
    COMMENT "Compressing the manual page ${name}")
  list(APPEND YOL_MAN_BUILT ${built})
  install(FILES ${built} DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section})
endforeach()
add_custom_target(man_pages ALL DEPENDS ${YOL_MAN_BUILT})

# The Debian package.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME yol)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_CONTACT "The YOL developers <yol@localhost>" CACHE STRING "The package's maintainer")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "player for text adventures made with the Quillorn kit")
# The long description; CPack puts the summary line in front of it and
# indents it as the control file wants.
string(JOIN "\n" CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "YOL plays text adventures compiled with the Quillorn adventure construction"
  "kit: it loads a game's compiled files, reads typed English commands and"
  "runs the game's own rules and built-in verbs, in a full-screen terminal or"
  "in a plain console that pipes, scripts and screen readers can drive."
  ""
  "The package also holds the kit's tools, qlnmake (compiles a game's source"
  "into its game files) and qlndump (writes game files back as source, or"
  "draws their map), and the sample game MIRETON with its walkthrough.")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The libraries the programs link (ncurses, the C++ runtime, libc) become
# the package's dependencies, read from the programs by dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
