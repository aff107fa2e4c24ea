# Run by cmake --install: writes the menu entry for the prefix being installed to, with the
# installed program's absolute path in Exec and TryExec, so that the menu shows it even when the
# program's folder is not on the session's PATH. The path is the prefix's, without DESTDIR.
# In: CMAKE_INSTALL_PREFIX (the install's), ENTRY_TEMPLATE, ENTRY_OUTPUT, PROGRAM_BINDIR,
# PROGRAM_NAME.

cmake_path(ABSOLUTE_PATH CMAKE_INSTALL_PREFIX NORMALIZE OUTPUT_VARIABLE prefix)
cmake_path(ABSOLUTE_PATH PROGRAM_BINDIR BASE_DIRECTORY "${prefix}" NORMALIZE
    OUTPUT_VARIABLE bindir)
cmake_path(APPEND bindir "${PROGRAM_NAME}" OUTPUT_VARIABLE program)

# A value of the entry: backslashes and control characters written as escapes.
function(entry_string out value)
    string(REPLACE "\\" "\\\\" value "${value}")
    string(REPLACE "\n" "\\n" value "${value}")
    string(REPLACE "\t" "\\t" value "${value}")
    string(REPLACE "\r" "\\r" value "${value}")
    set(${out} "${value}" PARENT_SCOPE)
endfunction()

# Exec: an argument holding a reserved character (a blank, a quote, ~, $...) is quoted, and in
# quotes ", `, $ and \ take a backslash; % is a field code, written %% for itself.
set(argument "${program}")
if(argument MATCHES "[ \t\n\"'\\\\<>~|&;$*?#()`]")
    string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" argument "${argument}")
    set(argument "\"${argument}\"")
endif()
string(REPLACE "%" "%%" argument "${argument}")
entry_string(ENTRY_EXEC "${argument}")
entry_string(ENTRY_TRYEXEC "${program}")

file(READ "${ENTRY_TEMPLATE}" entry)
string(REPLACE "@TAVELO_ENTRY_EXEC@" "${ENTRY_EXEC}" entry "${entry}")
string(REPLACE "@TAVELO_ENTRY_TRYEXEC@" "${ENTRY_TRYEXEC}" entry "${entry}")
file(WRITE "${ENTRY_OUTPUT}" "${entry}")
