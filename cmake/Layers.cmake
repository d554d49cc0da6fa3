# The layers of the tree, bottom up: the one place that says which folder may use which.
# A folder's files may include headers of their own folder, and of a library that their target
# links, as long as that library sits in the same row or below. Folders in one row sit side by
# side: they reach each other only where a target links the other, so the games and the account
# panels never include one another. The longest matching folder decides a file's row.
set(KVIZ_LAYERS
    "platform"
    "util"
    "state"
    "services"
    "net"
    "social games"
    "hub"
    "app tools server")

# Writes <build>/layers.txt: for each library and program of the tree, its folder, its row and
# the folders of the libraries it may include (its own links, and what they pass on publicly);
# then each target's own sources and the targets it may include from, so that two libraries of
# one folder (a game's rules and its scenes) are held apart as well.
# Called once at the end of the top-level CMakeLists.txt, when every target exists.
function(kviz_write_layer_map)
    set(lines "")
    set(row 0)
    foreach(folders IN LISTS KVIZ_LAYERS)
        string(REPLACE " " ";" folders "${folders}")
        foreach(folder IN LISTS folders)
            string(APPEND lines "row|${folder}|${row}\n")
        endforeach()
        math(EXPR row "${row} + 1")
    endforeach()
    _kviz_layer_targets(${KVIZ_SOURCE_DIR} targets)
    foreach(t IN LISTS targets)
        _kviz_target_folder(${t} folder)
        _kviz_link_closure(${t} closure)
        set(reach "")
        foreach(dep IN LISTS closure)
            _kviz_target_folder(${dep} dep_folder)
            list(APPEND reach ${dep_folder})
        endforeach()
        list(REMOVE_DUPLICATES reach)
        string(REPLACE ";" "," reach "${reach}")
        string(APPEND lines "target|${folder}|${t}|${reach}\n")
        string(REPLACE ";" "," linked "${closure}")
        string(APPEND lines "links|${t}|${linked}\n")
        get_target_property(dir ${t} SOURCE_DIR)
        get_target_property(sources ${t} SOURCES)
        foreach(source IN LISTS sources)
            if(source MATCHES "\\$<")
                continue()
            endif()
            cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${dir} NORMALIZE OUTPUT_VARIABLE path)
            file(RELATIVE_PATH rel ${KVIZ_SOURCE_DIR} ${path})
            string(APPEND lines "source|${rel}|${t}\n")
        endforeach()
    endforeach()
    file(WRITE ${CMAKE_BINARY_DIR}/layers.txt "${lines}")
endfunction()

# The libraries and programs defined under the layered folders (not tests, benchmarks or fuzzers).
function(_kviz_layer_targets dir out)
    set(found "")
    get_property(here DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    file(RELATIVE_PATH rel ${KVIZ_SOURCE_DIR} ${dir})
    if(NOT rel MATCHES "^(tests|bench)(/|$)")
        foreach(t IN LISTS here)
            get_target_property(type ${t} TYPE)
            if(type MATCHES "LIBRARY|EXECUTABLE")
                list(APPEND found ${t})
            endif()
        endforeach()
    endif()
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    foreach(sub IN LISTS subdirs)
        _kviz_layer_targets(${sub} more)
        list(APPEND found ${more})
    endforeach()
    set(${out} ${found} PARENT_SCOPE)
endfunction()

function(_kviz_target_folder t out)
    get_target_property(dir ${t} SOURCE_DIR)
    file(RELATIVE_PATH rel ${KVIZ_SOURCE_DIR} ${dir})
    set(${out} ${rel} PARENT_SCOPE)
endfunction()

# The tree's own targets whose headers t may use: what it links, and what those pass on publicly.
# A private link of a static library shows up as $<LINK_ONLY:...>, which passes on no headers.
function(_kviz_link_closure t out)
    get_target_property(todo ${t} LINK_LIBRARIES)
    set(seen "")
    while(todo)
        list(POP_FRONT todo dep)
        if(NOT TARGET ${dep} OR dep IN_LIST seen)
            continue()
        endif()
        get_target_property(imported ${dep} IMPORTED)
        if(imported)
            continue()
        endif()
        list(APPEND seen ${dep})
        get_target_property(next ${dep} INTERFACE_LINK_LIBRARIES)
        if(next)
            list(APPEND todo ${next})
        endif()
    endwhile()
    set(${out} ${seen} PARENT_SCOPE)
endfunction()
