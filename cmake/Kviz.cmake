# Shared build rules for every kviz target.

add_compile_options(-Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
# GCC 12 inlines std::string's copy into a memcpy it then flags as overlapping when it optimises
# (a known false alarm of that release: GCC bug 105329), so the optimised build warned where the
# debug build did not.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    add_compile_options(-Wno-restrict)
endif()
if(KVIZ_WERROR)
    add_compile_options(-Werror)
endif()
if(KVIZ_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()

set(KVIZ_SOURCE_DIR ${CMAKE_CURRENT_LIST_DIR}/..)
set(KVIZ_ASSETS_DIR ${KVIZ_SOURCE_DIR}/assets)

# Adds each named folder that has a CMakeLists.txt.
function(kviz_add_dirs)
    foreach(dir IN LISTS ARGN)
        if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
            add_subdirectory(${dir})
        endif()
    endforeach()
endfunction()

# Adds every direct child folder of the current folder that has a CMakeLists.txt, so a new
# component only needs its own CMakeLists.txt.
function(kviz_add_child_dirs)
    file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
    list(SORT children)
    foreach(child IN LISTS children)
        if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
            add_subdirectory(${child})
        endif()
    endforeach()
endfunction()

# kviz_test(NAME name SOURCES ... LIBS ... [LABELS ...]): a GoogleTest program registered with ctest.
function(kviz_test)
    cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS;LABELS" ${ARGN})
    add_executable(${T_NAME} ${T_SOURCES})
    target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
    target_compile_definitions(${T_NAME} PRIVATE
        KVIZ_BIN_DIR="${CMAKE_RUNTIME_OUTPUT_DIRECTORY}"
        KVIZ_SOURCE_DIR="${KVIZ_SOURCE_DIR}"
        KVIZ_ASSETS_DIR="${KVIZ_ASSETS_DIR}")
    set(props "")
    if(T_LABELS)
        set(props PROPERTIES LABELS "${T_LABELS}")
    endif()
    gtest_discover_tests(${T_NAME} DISCOVERY_TIMEOUT 60 ${props})
endfunction()

# kviz_protocol_test(NAME name SOURCES ... LIBS ... [LABELS ...]): a game's match against a
# scripted opponent over a real kviz-relay (the match fixture of tests/net).
function(kviz_protocol_test)
    cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS;LABELS" ${ARGN})
    if(NOT EXISTS ${KVIZ_SOURCE_DIR}/tests/net/CMakeLists.txt)
        return()
    endif()
    kviz_test(NAME ${T_NAME} SOURCES ${T_SOURCES} ${KVIZ_SOURCE_DIR}/tests/net/match_fixture.cpp
        LIBS ${T_LIBS} kviz_net_testkit kviz_relay_testkit LABELS ${T_LABELS})
    add_dependencies(${T_NAME} kviz-relay)
endfunction()

# kviz_match_test(NAME name SOURCES ... LIBS ... [LABELS ...]): two real players, this process
# and a headless kviz, through a real kviz-relay, reporting to a real kviz-web (the peer fixture).
function(kviz_match_test)
    cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS;LABELS" ${ARGN})
    if(NOT EXISTS ${KVIZ_SOURCE_DIR}/tests/net/CMakeLists.txt OR NOT EXISTS ${KVIZ_SOURCE_DIR}/tests/server/web/CMakeLists.txt)
        return()
    endif()
    kviz_test(NAME ${T_NAME}
        SOURCES ${T_SOURCES} ${KVIZ_SOURCE_DIR}/tests/net/peer_fixture.cpp ${KVIZ_SOURCE_DIR}/tests/net/match_fixture.cpp
        LIBS ${T_LIBS} kviz_net_testkit kviz_relay_testkit kviz_web_testkit kviz_test_support LABELS ${T_LABELS})
    add_dependencies(${T_NAME} kviz-relay kviz-web kviz kviz_banks)
endfunction()
