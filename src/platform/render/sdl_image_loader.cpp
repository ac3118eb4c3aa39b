/*
 * Decodes an image file through SDL_image, converts it to RGBA byte order and copies the rows into
 * an Image.
 */
#include "platform/render/sdl_image_loader.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <stdexcept>

namespace pw {

Image SdlImageLoader::Load(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (loaded == nullptr) throw std::runtime_error(IMG_GetError());
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    // Freed before the result is checked, so a failed conversion does not leak it.
    SDL_FreeSurface(loaded);
    if (rgba == nullptr) throw std::runtime_error(SDL_GetError());
    Image image(rgba->w, rgba->h);
    if (!image.Empty()) {
        SDL_LockSurface(rgba);
        for (int y = 0; y < rgba->h; ++y) {
            // Copied row by row because SDL may pad a surface's rows beyond the image's pitch.
            std::memcpy(image.Data() + image.Pitch() * y,
                        static_cast<const std::uint8_t*>(rgba->pixels) + rgba->pitch * y,
                        image.Pitch());
        }
        SDL_UnlockSurface(rgba);
    }
    SDL_FreeSurface(rgba);
    return image;
}

}  // namespace pw
