cmake_minimum_required(VERSION 3.25)
# Runs checklayers.cmake on scratch trees and checks what it refuses: an include from a
# family folder up into figures/dialogs, in a family folder the stage line names and in
# one it does not (a new family not yet added there), while a tree whose includes keep
# their order passes. Run as: cmake -DCHECK=.../checklayers.cmake -DWORK_DIR=... -P this
set(faults 0)

# Writes a scratch tree under WORK_DIR/name: figures/dialogs/kwdialog.h, every family
# folder given with one header that includes what "include" says, and the lines of
# layers.txt and stages.txt that the build would write for it.
function(scratch_tree name families include stage_line)
  set(root "${WORK_DIR}/${name}")
  file(REMOVE_RECURSE "${root}")
  file(WRITE "${root}/figures/dialogs/kwdialog.h" "#pragma once\n")
  file(WRITE "${root}/figures/framework/kwfigure.h" "#pragma once\n")
  foreach(family IN LISTS families)
    file(WRITE "${root}/figures/${family}/kw${family}.h" "#pragma once\n#include \"${include}\"\n")
  endforeach()
  file(WRITE "${root}/layers.txt" "foundation||foundation\nfigures||figures,foundation\n")
  file(WRITE "${root}/stages.txt" "figures|${stage_line}\n")
endfunction()

# Runs the check on a scratch tree; sets <name>_result and <name>_output.
function(run_check name)
  set(root "${WORK_DIR}/${name}")
  execute_process(COMMAND "${CMAKE_COMMAND}" -DSOURCE_DIR=${root} -DLAYERS=${root}/layers.txt
    -DSTAGES=${root}/stages.txt -DGATES=${root}/gates.txt -P "${CHECK}"
    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(${name}_result "${result}" PARENT_SCOPE)
  set(${name}_output "${out}${err}" PARENT_SCOPE)
endfunction()

# Includes that keep the order pass: the families include the framework.
scratch_tree(kept "circles;framework" "figures/framework/kwfigure.h" "circles+framework,dialogs")
run_check(kept)
if(NOT kept_result EQUAL 0)
  message("kept: a tree whose includes keep their stages is refused\n${kept_output}")
  math(EXPR faults "${faults} + 1")
endif()

# A listed family that includes a dialog is refused by the stage order.
scratch_tree(listed "circles;framework" "figures/dialogs/kwdialog.h" "circles+framework,dialogs")
run_check(listed)
if(listed_result EQUAL 0 OR NOT listed_output MATCHES "figures/circles/kwcircles.h: includes figures/dialogs")
  message("listed: the include from figures/circles up into figures/dialogs passes\n${listed_output}")
  math(EXPR faults "${faults} + 1")
endif()

# The same include from a family folder the stage line does not name: refused too,
# for the folder itself, though its include is never compared with a stage.
scratch_tree(unlisted "circles;newfam;framework" "figures/framework/kwfigure.h" "circles+framework,dialogs")
file(WRITE "${WORK_DIR}/unlisted/figures/newfam/kwnewfam.h" "#pragma once\n#include \"figures/dialogs/kwdialog.h\"\n")
run_check(unlisted)
if(unlisted_result EQUAL 0 OR NOT unlisted_output MATCHES "figures/newfam: no stage of figures names this folder")
  message("unlisted: figures/newfam, on no stage line, passes\n${unlisted_output}")
  math(EXPR faults "${faults} + 1")
endif()

# A folder without sources (pictures, data) is no stage and needs none.
scratch_tree(plain "circles;framework" "figures/framework/kwfigure.h" "circles+framework,dialogs")
file(WRITE "${WORK_DIR}/plain/figures/pictures/readme.txt" "not a source\n")
run_check(plain)
if(NOT plain_result EQUAL 0)
  message("plain: a folder holding no sources is refused\n${plain_output}")
  math(EXPR faults "${faults} + 1")
endif()

# A gate: in draw/canvas only the text relay may include the text figures. The relay's
# include passes; the same include from another canvas file is refused, though the
# library may include the folder.
function(gated_tree name file)
  set(root "${WORK_DIR}/${name}")
  file(REMOVE_RECURSE "${root}")
  file(WRITE "${root}/figurestext/kwfigtext.h" "#pragma once\n")
  file(WRITE "${root}/draw/canvas/${file}" "#include \"figurestext/kwfigtext.h\"\n")
  file(WRITE "${root}/layers.txt" "figurestext||figurestext\ndraw||draw,figurestext\n")
  file(WRITE "${root}/stages.txt" "")
  file(WRITE "${root}/gates.txt" "draw/canvas|kwtextfigurerelay|figurestext,text\n")
endfunction()
gated_tree(relay kwtextfigurerelay.cpp)
run_check(relay)
if(NOT relay_result EQUAL 0)
  message("relay: the text relay's include of the text figures is refused\n${relay_output}")
  math(EXPR faults "${faults} + 1")
endif()
gated_tree(bypass kwdrawfile.cpp)
run_check(bypass)
if(bypass_result EQUAL 0 OR NOT bypass_output MATCHES "draw/canvas/kwdrawfile.cpp: includes \"figurestext/kwfigtext.h\", but in draw/canvas only kwtextfigurerelay")
  message("bypass: a canvas file other than the relay includes the text figures and passes\n${bypass_output}")
  math(EXPR faults "${faults} + 1")
endif()

if(faults GREATER 0)
  message(FATAL_ERROR "${faults} scratch tree(s) judged wrongly by the layer check")
endif()
message("layer check: refuses an include up a stage, a source folder no stage names and an include past a gate")
