# Fails when an include runs against the layers of the program:
#   platform <- common, datecombo <- core <- store <- subsystem folders
#   <- mainwindow <- app
# A folder (its tests too) includes only folders to its left. Subsystem
# folders may use each other's plain functions, never in a circle.
# Run as: cmake -DSOURCE_DIR=<top of the tree> -P CheckIncludes.cmake

cmake_minimum_required(VERSION 3.25)

set(layers
  "platform"
  "common,datecombo"
  "core"
  "store"
  "references,vehicles,fillups,expenses,statistics,reports,importexport,options"
  "mainwindow"
  "app")
set(subsystems references vehicles fillups expenses statistics reports importexport options)

set(folders "")
set(rank 0)
foreach(layer IN LISTS layers)
  string(REPLACE "," ";" layer "${layer}")
  foreach(folder IN LISTS layer)
    set(rank_${folder} ${rank})
    list(APPEND folders ${folder})
  endforeach()
  math(EXPR rank "${rank} + 1")
endforeach()

set(violations "")
foreach(folder IN LISTS folders)
  file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR}
    ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.cpp)
  foreach(source IN LISTS sources)
    file(STRINGS ${SOURCE_DIR}/${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^/\"]+/")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^/\"]+)/.*$" "\\1" target "${line}")
      if(NOT DEFINED rank_${target} OR target STREQUAL folder)
        continue()
      endif()
      string(STRIP "${line}" line)
      if(rank_${target} GREATER rank_${folder})
        list(APPEND violations "${source}: ${line} (${target} sits above ${folder})")
      elseif(rank_${target} EQUAL rank_${folder})
        if(folder IN_LIST subsystems)
          list(APPEND edges_${folder} ${target})
          list(APPEND where_${folder}_${target} "${source}")
        else()
          list(APPEND violations "${source}: ${line} (${target} and ${folder} are side by side)")
        endif()
      endif()
    endforeach()
  endforeach()
endforeach()

# Subsystem folders: every folder reachable from each one; a folder that
# reaches itself is part of a circle.
foreach(folder IN LISTS subsystems)
  set(reach_${folder} ${edges_${folder}})
endforeach()
foreach(round IN LISTS subsystems)
  foreach(folder IN LISTS subsystems)
    foreach(next IN LISTS reach_${folder})
      list(APPEND reach_${folder} ${reach_${next}})
    endforeach()
    list(REMOVE_DUPLICATES reach_${folder})
  endforeach()
endforeach()
foreach(folder IN LISTS subsystems)
  if(folder IN_LIST reach_${folder})
    foreach(next IN LISTS edges_${folder})
      if(folder IN_LIST reach_${next})
        list(GET where_${folder}_${next} 0 source)
        list(APPEND violations "${source}: includes ${next}, which leads back to ${folder} (a circle)")
      endif()
    endforeach()
  endif()
endforeach()

if(violations)
  list(JOIN violations "\n  " text)
  message(FATAL_ERROR "Includes against the layers:\n  ${text}")
endif()
message(STATUS "Includes follow the layers")
