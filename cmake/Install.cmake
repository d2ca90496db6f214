# The installed game and its Debian package. The program finds its data at <bin>/../share/spearstand (content/ and
# assets/), so the layout below is fixed, and the build tree mirrors it for the program it builds.
#
#   cmake --install build/release --prefix /some/prefix
#   make package          (a .deb through CPack, with its library dependencies found by dpkg-shlibdeps)

set(SPEARSTAND_SHARE_DIR share/spearstand)

# The build tree's program (build/<preset>/app/spearstand) looks in build/<preset>/share/spearstand.
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/${SPEARSTAND_SHARE_DIR})
file(CREATE_LINK ${SPEARSTAND_CONTENT_DIR} ${CMAKE_BINARY_DIR}/${SPEARSTAND_SHARE_DIR}/content SYMBOLIC)
file(CREATE_LINK ${SPEARSTAND_ASSETS_DIR} ${CMAKE_BINARY_DIR}/${SPEARSTAND_SHARE_DIR}/assets SYMBOLIC)

install(TARGETS spearstand RUNTIME DESTINATION bin)
install(DIRECTORY ${SPEARSTAND_CONTENT_DIR}/ DESTINATION ${SPEARSTAND_SHARE_DIR}/content
        PATTERN "README.md" EXCLUDE)
# The rendered sounds, whatever files the build leaves in the folder, but not the music's WAV renders: the game
# streams the music from its .ogg, and the WAVs would add some 50 MB.
install(DIRECTORY ${SPEARSTAND_ASSETS_DIR}/sounds DESTINATION ${SPEARSTAND_SHARE_DIR}/assets
        PATTERN "music_*.wav" EXCLUDE)
install(FILES ${CMAKE_SOURCE_DIR}/app/spearstand.desktop DESTINATION share/applications)
install(FILES ${SPEARSTAND_ICON_PNG} DESTINATION share/icons/hicolor/256x256/apps)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME spearstand)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Side-view battle game: throw spears, arrows and axes at the coming enemies")
set(CPACK_PACKAGE_DESCRIPTION
    "Spearstand is a 2D side-view battle game. Drag to aim, release to throw; hats and shields take the hits until they break, and every fifth level ends with a boss.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Spearstand developers <dev@spearstand.invalid>")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The shared libraries come from dpkg-shlibdeps; the fonts are found at run time through fontconfig.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wqy-microhei | fonts-noto-cjk")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
include(CPack)

# Installs into a scratch prefix, moves it elsewhere and runs the installed game headless with no variable
# pointing at the source or build tree.
add_test(NAME install_runs_headless
         COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR} -P ${CMAKE_SOURCE_DIR}/cmake/InstallTest.cmake)
