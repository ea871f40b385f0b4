# Fails when a file of a core folder includes a widget header, or a project
# header from a widget folder. FOLDERS: the folders to check, ';'-separated
# (pass "a|b" on a command line: '|' is read as ';').
string(REPLACE "|" ";" folders "${FOLDERS}")
set(bad "")
foreach(folder IN LISTS folders)
  file(GLOB files ${folder}/*.h ${folder}/*.cpp)
  foreach(f IN LISTS files)
    file(STRINGS ${f} lines REGEX "^[ \t]*#[ \t]*include")
    foreach(line IN LISTS lines)
      if(line MATCHES "<Qt(Widgets|PrintSupport)/"
         OR line MATCHES "<Q(Widget|Dialog|Label|LineEdit|PushButton|ComboBox|MessageBox|Application|AbstractButton|CheckBox|RadioButton|GroupBox|TreeWidget|TableWidget|ListWidget|Printer|PrintDialog|PrintPreviewDialog|Menu|MainWindow|Frame|Layout|BoxLayout|GridLayout|ToolTip|Style|ScrollArea|SpinBox|TabWidget|HeaderView|CalendarWidget|TimeEdit|DateTimeEdit|FileDialog|ColorDialog)>"
         OR line MATCHES "\"(shell|controls|logger|viewer|report|catalogue|recipes)/[A-Za-z_]+\\.h\"")
        list(APPEND bad "${f}: ${line}")
      endif()
    endforeach()
  endforeach()
endforeach()
if(bad)
  list(JOIN bad "\n  " text)
  message(FATAL_ERROR "widget includes in pure code:\n  ${text}")
endif()
