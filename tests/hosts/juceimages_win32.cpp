// The image library calls of JUCE's PNG and JPEG readers and writers, for the Windows test host, which has
// neither library and never reads or writes an image. Only the names matter to the linker, so the
// arguments are left out. A PNG is refused where it starts, as a library out of memory would refuse it;
// libjpeg has no such way out, so its calls end the process.

#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void noImages(const char* call) {
    std::fprintf(stderr, "the test host reads and writes no images: %s\n", call);
    std::abort();
}

} // namespace

#define REFUSED(name)                                                                                        \
    extern "C" void* name() {                                                                                \
        return nullptr;                                                                                      \
    }
#define ABSENT(name)                                                                                         \
    extern "C" void name() {                                                                                 \
        noImages(#name);                                                                                     \
    }

REFUSED(png_create_read_struct)
REFUSED(png_create_write_struct)
REFUSED(png_create_info_struct)

ABSENT(png_destroy_read_struct)
ABSENT(png_destroy_write_struct)
ABSENT(png_get_IHDR)
ABSENT(png_get_io_ptr)
ABSENT(png_get_tRNS)
ABSENT(png_get_valid)
ABSENT(png_read_end)
ABSENT(png_read_image)
ABSENT(png_read_info)
ABSENT(png_set_IHDR)
ABSENT(png_set_add_alpha)
ABSENT(png_set_error_fn)
ABSENT(png_set_expand)
ABSENT(png_set_gray_to_rgb)
ABSENT(png_set_longjmp_fn)
ABSENT(png_set_packing)
ABSENT(png_set_read_fn)
ABSENT(png_set_sBIT)
ABSENT(png_set_shift)
ABSENT(png_set_strip_16)
ABSENT(png_set_write_fn)
ABSENT(png_write_end)
ABSENT(png_write_info)
ABSENT(png_write_rows)

ABSENT(jpeg_CreateCompress)
ABSENT(jpeg_CreateDecompress)
ABSENT(jpeg_calc_output_dimensions)
ABSENT(jpeg_destroy_compress)
ABSENT(jpeg_destroy_decompress)
ABSENT(jpeg_finish_compress)
ABSENT(jpeg_finish_decompress)
ABSENT(jpeg_read_header)
ABSENT(jpeg_read_scanlines)
ABSENT(jpeg_resync_to_restart)
ABSENT(jpeg_set_defaults)
ABSENT(jpeg_set_quality)
ABSENT(jpeg_start_compress)
ABSENT(jpeg_start_decompress)
ABSENT(jpeg_write_scanlines)
