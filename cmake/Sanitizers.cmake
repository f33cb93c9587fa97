# One switch for the memory and undefined-behaviour checks the test command runs as a second build.
if(MORVELA_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
