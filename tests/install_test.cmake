# Installs the build into an empty prefix and checks that a desktop would
# find the program: the executable, a valid desktop entry, and its icon in
# both sizes as PNGs of those sizes.
#   cmake -DBUILD=<build dir> -DPREFIX=<scratch dir> -DVALIDATE=<desktop-file-validate> -P install_test.cmake

cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${PREFIX}"
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed:\n${output}")
endif()

set(program "${PREFIX}/bin/zurvel")
execute_process(COMMAND test -f "${program}" -a -x "${program}" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "no executable ${program}")
endif()

set(entry "${PREFIX}/share/applications/zurvel.desktop")
if(NOT EXISTS "${entry}")
  message(FATAL_ERROR "no desktop entry ${entry}")
endif()
if(NOT VALIDATE)
  message(FATAL_ERROR "desktop-file-validate is missing (Debian package desktop-file-utils)")
endif()
# Hints and warnings count too: a clean entry shows in every menu.
execute_process(COMMAND "${VALIDATE}" "${entry}" RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0 OR NOT output STREQUAL "")
  message(FATAL_ERROR "desktop-file-validate on ${entry}:\n${output}")
endif()

# The entry must start what was installed and name the icon that was.
file(STRINGS "${entry}" lines)
foreach(expected "Type=Application" "Name=Quorvane" "Exec=zurvel" "Icon=zurvel")
  if(NOT expected IN_LIST lines)
    message(FATAL_ERROR "${entry} lacks the line ${expected}")
  endif()
endforeach()

foreach(size 16 32)
  set(icon "${PREFIX}/share/icons/hicolor/${size}x${size}/apps/zurvel.png")
  if(NOT EXISTS "${icon}")
    message(FATAL_ERROR "no icon ${icon}")
  endif()
  # The PNG signature, then the IHDR chunk with width and height.
  file(READ "${icon}" head LIMIT 24 HEX)
  string(SUBSTRING "${head}" 0 16 signature)
  string(SUBSTRING "${head}" 24 8 chunk)
  string(SUBSTRING "${head}" 32 8 width)
  string(SUBSTRING "${head}" 40 8 height)
  math(EXPR expected "${size}" OUTPUT_FORMAT HEXADECIMAL)
  string(REPLACE "0x" "" expected "${expected}")
  string(LENGTH "${expected}" digits)
  while(digits LESS 8)
    string(PREPEND expected "0")
    math(EXPR digits "${digits} + 1")
  endwhile()
  if(NOT signature STREQUAL "89504e470d0a1a0a" OR NOT chunk STREQUAL "49484452")
    message(FATAL_ERROR "${icon} is no PNG")
  endif()
  if(NOT width STREQUAL expected OR NOT height STREQUAL expected)
    message(FATAL_ERROR "${icon} is 0x${width} by 0x${height}, not ${size} by ${size}")
  endif()
endforeach()
