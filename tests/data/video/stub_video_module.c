/* Stand-ins for a broken video module: one of another interface version, one without the
   entry points. Built by tests/CMakeLists.txt. */
#include <stdint.h>

#ifdef STUB_ABI
__attribute__((visibility("default"))) uint32_t munchlane_video_abi(void) { return STUB_ABI; }
__attribute__((visibility("default"))) void* munchlane_video_codec_create(void) { return 0; }
#else
__attribute__((visibility("default"))) int some_other_library_function(void) { return 1; }
#endif
