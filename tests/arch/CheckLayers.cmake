# Checks that no library of src/ includes a header of a library above it, that the core and the
# command-line program include no Qt header, and that the models include no Qt Widgets header.
# Run as: cmake -DSRC=<src folder> -DWIDGETS_HEADERS=<QtWidgets include folder> -P CheckLayers.cmake
cmake_minimum_required(VERSION 3.25)

# What each folder may not include: folders of higher libraries ("ui/" ...) and kinds of header.
set(forbidden_core   "models/" "mbox/" "ui/" "app/" "cli/")
set(forbidden_models "mbox/" "ui/" "app/" "cli/")
set(forbidden_mbox   "models/" "ui/" "app/" "cli/")
set(forbidden_ui     "app/" "cli/")
set(forbidden_cli    "models/" "mbox/" "ui/" "app/")

file(GLOB widget_headers RELATIVE ${WIDGETS_HEADERS} ${WIDGETS_HEADERS}/Q*)
set(failures "")

foreach(layer core models mbox ui cli)
  file(GLOB_RECURSE files ${SRC}/${layer}/*.h ${SRC}/${layer}/*.cpp)
  foreach(file ${files})
    file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include")
    foreach(line ${includes})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"].*" "\\1" header "${line}")
      foreach(prefix ${forbidden_${layer}})
        if(header MATCHES "^${prefix}")
          list(APPEND failures "${file}: ${layer} includes ${header}, a header of a library above it")
        endif()
      endforeach()
      if((layer STREQUAL "core" OR layer STREQUAL "cli") AND header MATCHES "^Q")
        list(APPEND failures "${file}: ${layer} includes the Qt header ${header}")
      endif()
      if(layer STREQUAL "models")
        string(REGEX REPLACE "^QtWidgets/" "" bare "${header}")
        if(header MATCHES "^QtWidgets" OR bare IN_LIST widget_headers)
          list(APPEND failures "${file}: models include the Qt Widgets header ${header}")
        endif()
      endif()
    endforeach()
  endforeach()
endforeach()

if(failures)
  list(JOIN failures "\n" text)
  message(FATAL_ERROR "${text}")
endif()
message(STATUS "Every library includes only what lies below it.")
