# The Debian package (cpack -G DEB in a build directory): manual pages, the
# copyright file and the changelog as Debian wants them, dependencies found
# by dpkg-shlibdeps, stripped binaries. scripts/package-check.sh builds it
# and checks it with lintian.

# Debian's own convention names the maintainer: DEBFULLNAME and DEBEMAIL, or
# -DKELVANE_MAINTAINER="Name <address>". The project has no address of its
# own yet; the fallback is a placeholder that scripts/package-check.sh
# points out.
set(kelvane_placeholder_maintainer "Kelvane developers <maintainer@example.org>")
if(DEFINED ENV{DEBEMAIL} AND DEFINED ENV{DEBFULLNAME})
  set(kelvane_default_maintainer "$ENV{DEBFULLNAME} <$ENV{DEBEMAIL}>")
else()
  set(kelvane_default_maintainer "${kelvane_placeholder_maintainer}")
endif()
set(KELVANE_MAINTAINER "${kelvane_default_maintainer}"
    CACHE STRING "The maintainer named in the Debian package and its changelog")

# gzip -9n: no name or time stamp inside, so the package is reproducible.
function(kelvane_gzip source output)
  add_custom_command(OUTPUT ${output}
                     COMMAND gzip -9nc ${source} > ${output}
                     DEPENDS ${source}
                     COMMENT "Compressing ${source}")
endfunction()

set(pkg_dir ${CMAKE_BINARY_DIR}/package)
file(MAKE_DIRECTORY ${pkg_dir})
configure_file(${CMAKE_CURRENT_LIST_DIR}/debian/changelog.in ${pkg_dir}/changelog @ONLY)
set(pkg_files ${pkg_dir}/changelog.gz)
kelvane_gzip(${pkg_dir}/changelog ${pkg_dir}/changelog.gz)
set(man_pages kelvane-search.1)
if(KELVANE_GUI)
  list(APPEND man_pages kelvane-cards.1 Kelvane3.1)
endif()
foreach(page ${man_pages})
  kelvane_gzip(${PROJECT_SOURCE_DIR}/docs/man/${page} ${pkg_dir}/${page}.gz)
  list(APPEND pkg_files ${pkg_dir}/${page}.gz)
  install(FILES ${pkg_dir}/${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
# kelvane-dice's page is made from its own --help at build time, so that it
# follows its commands as they come (where help2man is installed: the
# package check installs it).
find_program(KELVANE_HELP2MAN help2man)
if(TARGET kelvane-dice AND KELVANE_HELP2MAN)
  add_custom_command(
    OUTPUT ${pkg_dir}/kelvane-dice.1.gz
    COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=1797930000 ASAN_OPTIONS=detect_leaks=0
            ${KELVANE_HELP2MAN} --no-info --section=1 --source=Kelvane
            "--name=questions about non-transitive dice" -o ${pkg_dir}/kelvane-dice.1
            $<TARGET_FILE:kelvane-dice>
    COMMAND gzip -9nf ${pkg_dir}/kelvane-dice.1
    DEPENDS kelvane-dice
    COMMENT "Making the manual page of kelvane-dice")
  list(APPEND pkg_files ${pkg_dir}/kelvane-dice.1.gz)
  install(FILES ${pkg_dir}/kelvane-dice.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()
add_custom_target(kelvane_package_files ALL DEPENDS ${pkg_files})

install(FILES ${PROJECT_SOURCE_DIR}/README.md ${CMAKE_CURRENT_LIST_DIR}/debian/copyright
              ${pkg_dir}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/kelvane)
# The user's guide, which the program's help shows, and the pictures the
# README and the guide show, where their links find them.
install(FILES ${PROJECT_SOURCE_DIR}/docs/guide.md DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/kelvane/docs)
file(GLOB kelvane_doc_pictures CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/docs/screenshots/*.png)
install(FILES ${kelvane_doc_pictures} DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/kelvane/docs/screenshots)

set(CPACK_PACKAGE_NAME "kelvane")
set(CPACK_PACKAGE_VENDOR "Kelvane")
set(CPACK_PACKAGE_CONTACT "${KELVANE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${KELVANE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "non-transitive dice: find rings of dice and print them as cards")
# The extended description; CPack indents each line and turns an empty one
# into Debian's " .".
set(CPACK_PACKAGE_DESCRIPTION
    "Kelvane builds every die that a number of faces and a largest face value
allow, links each die to the dice it beats at least a given share of the
time, and searches that graph for closed chains: sets of dice in which each
die beats the next and the last beats the first. It lists every chain it
finds, with the exact odds of each link, and turns a chosen set into
printable playing cards, one card per face and one card back per die.

The package holds the window (Kelvane3), the command-line search
(kelvane-search) and the card tool (kelvane-cards), which writes the card
pictures and card sheets as PNG and PDF files without a display.")
# The Python module is a package of its own, python3-kelvane, as Debian's
# Python policy names modules: it depends on the one python3 it was built
# for, which the program's package need not pull in, and the program's
# users need not take the module. Both come from one build, one package per
# install component (the module's files are the component "python").
if(KELVANE_PYTHON)
  set(CPACK_DEB_COMPONENT_INSTALL ON)
  set(CPACK_COMPONENTS_ALL Unspecified python)
  set(CPACK_DEBIAN_UNSPECIFIED_PACKAGE_NAME "kelvane")
  set(CPACK_DEBIAN_PYTHON_PACKAGE_NAME "python3-kelvane")
  set(CPACK_DEBIAN_PYTHON_PACKAGE_SECTION "python")
  set(py "${Python_VERSION_MAJOR}.${Python_VERSION_MINOR}")
  math(EXPR py_next "${Python_VERSION_MINOR} + 1")
  set(CPACK_DEBIAN_PYTHON_PACKAGE_DEPENDS
      "python3 (>= ${py}~), python3 (<< ${Python_VERSION_MAJOR}.${py_next})")
  set(CPACK_DEBIAN_PYTHON_PACKAGE_SUGGESTS "python3-numpy")
  set(CPACK_DEBIAN_PYTHON_DESCRIPTION
      "non-transitive dice: the Kelvane engine as a Python module
The module kelvane checks a set of dice exactly (every pair, the cycles,
the answers, sums of several throws, several players), counts the closed
chains of dice without listing them, designs the strongest sets and proves
them, and runs the search for closed chains as a generator. Probabilities
are exact fractions; the answers equal those of the command-line tools.")
  set(CPACK_DEBIAN_UNSPECIFIED_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION_SUMMARY}
${CPACK_PACKAGE_DESCRIPTION}")
  # Debian wants each package's own copyright file and changelog.
  install(FILES ${CMAKE_CURRENT_LIST_DIR}/debian/copyright ${pkg_dir}/changelog.gz
          DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/python3-kelvane COMPONENT python)
  if(KELVANE_GUI)
    set(CPACK_DEBIAN_UNSPECIFIED_PACKAGE_DEPENDS "libqt6svg6")
  endif()
endif()
set(CPACK_GENERATOR "DEB")
if(KELVANE_PYTHON)
  # CPack puts the one summary before every package's description unless the
  # summary is its own default text: then each description's first line is
  # its package's synopsis, as Debian wants it.
  set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${CMAKE_PROJECT_NAME} built using CMake")
endif()
set(CPACK_DEBIAN_PACKAGE_SECTION "math")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time, so dpkg-shlibdeps cannot see it: Qt's SVG plugins,
# which draw the window's scalable icon.
if(KELVANE_GUI)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6svg6")
endif()
include(CPack)
