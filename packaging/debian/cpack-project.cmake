# Read by cpack itself when it makes the Debian package.
# CPack finds the programs to hand dpkg-shlibdeps in what `file` prints, which escapes the
# bytes of a Cyrillic name ("Тайномер") unless told to print them as they are.
set(FILE_EXECUTABLE file --raw)
