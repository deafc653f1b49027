/* The stb functions the desktop takes from Debian's libstb, compiled for the browser build from the same
   package's headers. */
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>
