# SPDX-License-Identifier: GPL-3.0-or-later
# The core built for the web: its tests under node, its figures against the desktop build's, and
# the page in real browsers, each test in a desktop of its own.

# One run of node for the whole suite: node starts in a good part of a second.
add_test(NAME calc_tests_node COMMAND calc_tests)
set_tests_properties(calc_tests_node PROPERTIES LABELS web TIMEOUT 300)

# Millions of generated inputs, most of them next to a rounding tie: the same texts from both.
set(PENDRAKE_DESKTOP_BUILD ${PROJECT_SOURCE_DIR}/build/ci CACHE PATH "The desktop build the web build is compared with")
add_test(NAME web_same_figures
         COMMAND /usr/bin/python3 ${CMAKE_CURRENT_SOURCE_DIR}/web/same_figures.py
                 ${PENDRAKE_DESKTOP_BUILD}/tests/pendrake_figures $<TARGET_FILE:pendrake_figures>)
set_tests_properties(web_same_figures PROPERTIES LABELS web TIMEOUT 900)

# The page in Chromium.
foreach(scenario first-paint typing:en-US typing:de-DE typing:fr-FR typing:ar-EG stepping copying screens offline
                 language:de language:fr language:es language:it language:ja pasting reading narrow light
                 odd-language:C odd-language:POSIX odd-language:x-bogus)
    string(REPLACE ":" ";" arguments ${scenario})
    string(REPLACE ":" "_" name ${scenario})
    list(POP_FRONT arguments scenario)
    add_test(NAME web_${name}
             COMMAND ${own_desktop} /usr/bin/python3 ${CMAKE_CURRENT_SOURCE_DIR}/web/page_test.py ${scenario}
                     ${PROJECT_BINARY_DIR}/web ${CMAKE_CURRENT_BINARY_DIR} ${arguments})
    set_tests_properties(web_${name} PROPERTIES LABELS web TIMEOUT 300)
endforeach()

# The same random texts typed into the desktop window and the page: the same figures in both.
add_test(NAME web_both_faces
         COMMAND ${own_desktop} /usr/bin/python3 ${CMAKE_CURRENT_SOURCE_DIR}/web/both_faces_test.py
                 ${PENDRAKE_DESKTOP_BUILD}/ui/pendrake ${PROJECT_BINARY_DIR}/web/pendrake.html)
set_tests_properties(web_both_faces PROPERTIES LABELS web TIMEOUT 600)

# The cutting sheet on the page: drawn and named in each language, printed on one page, saved offline.
foreach(scenario drawing:en drawing:de drawing:fr drawing:es drawing:it drawing:ja print save builder)
    string(REPLACE ":" ";" arguments ${scenario})
    string(REPLACE ":" "_" name ${scenario})
    list(POP_FRONT arguments scenario)
    add_test(NAME web_sheet_${name}
             COMMAND ${own_desktop} /usr/bin/python3 ${CMAKE_CURRENT_SOURCE_DIR}/web/sheet_test.py ${scenario}
                     ${PROJECT_BINARY_DIR}/web ${CMAKE_CURRENT_BINARY_DIR} ${arguments})
    set_tests_properties(web_sheet_${name} PROPERTIES LABELS web TIMEOUT 600)
endforeach()

# The page in the two other engines: Firefox ESR through its WebDriver BiDi, and WebKitGTK in its own
# X server, in a regional locale and in the C locale, which names no language.
add_test(NAME web_firefox
         COMMAND ${own_desktop} /usr/bin/python3 ${CMAKE_CURRENT_SOURCE_DIR}/web/engines_test.py firefox
                 ${PROJECT_BINARY_DIR}/web ${CMAKE_CURRENT_BINARY_DIR})
foreach(locale de_DE.UTF-8 C)
    add_test(NAME web_webkit_${locale}
             COMMAND ${own_desktop} /usr/bin/python3 ${CMAKE_CURRENT_SOURCE_DIR}/web/engines_test.py webkit
                     ${PROJECT_BINARY_DIR}/web ${CMAKE_CURRENT_BINARY_DIR} ${locale})
endforeach()
set_tests_properties(web_firefox web_webkit_de_DE.UTF-8 web_webkit_C PROPERTIES LABELS web TIMEOUT 300)

# What Orca says of the page in Chromium and in Firefox ESR, as the window's listening test hears
# the window.
add_test(NAME web_listen
         COMMAND ${own_desktop} /usr/bin/python3 ${CMAKE_CURRENT_SOURCE_DIR}/web/page_listen_test.py
                 ${PROJECT_BINARY_DIR}/web/pendrake.html ${CMAKE_CURRENT_BINARY_DIR}/listen-page.txt chromium)
add_test(NAME web_listen_firefox
         COMMAND ${own_desktop} /usr/bin/python3 ${CMAKE_CURRENT_SOURCE_DIR}/web/page_listen_test.py
                 ${PROJECT_BINARY_DIR}/web/pendrake.html ${CMAKE_CURRENT_BINARY_DIR}/listen-page-firefox.txt firefox)
add_test(NAME web_listen_german
         COMMAND ${own_desktop} /usr/bin/python3 ${CMAKE_CURRENT_SOURCE_DIR}/web/page_listen_test.py
                 ${PROJECT_BINARY_DIR}/web/pendrake.html ${CMAKE_CURRENT_BINARY_DIR}/listen-page-german.txt chromium
                 german)
# Alone: a screen reader's speech is what they judge, and nothing else should compete with it.
set_tests_properties(web_listen web_listen_firefox web_listen_german PROPERTIES LABELS web TIMEOUT 600 RUN_SERIAL TRUE)
