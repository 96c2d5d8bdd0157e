# Strict warnings for the project's own targets; third-party sources (SQLite,
# GoogleTest) are built without them.
function(torvasel_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wshadow -Wformat=2 -Werror=format-security)
endfunction()
