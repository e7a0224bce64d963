# Warnings are errors in all our code.
add_compile_options(-Wall -Wextra -Wshadow -Wpedantic -Wno-missing-field-initializers -Werror)
