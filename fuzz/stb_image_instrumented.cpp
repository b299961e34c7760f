// The picture decoder built from its header inside the target: the system library's copy is not
// instrumented, so without this the fuzzer would be blind past the header check and ASan would
// not see the decoder's reads. The executable's definitions take the place of the library's.
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
