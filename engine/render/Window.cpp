#include "engine/render/Window.h"

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "engine/Engine.h"
#include "engine/core/Debug.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

// Hardware GL on Linux goes through a DRM render node or the NVIDIA device; without either,
// a GL renderer could only be a software rasteriser.
bool GpuDevicePresent() {
    for (const char* device : {"/dev/dri/renderD128", "/dev/dri/renderD129", "/dev/nvidia0"})
        if (access(device, F_OK) == 0) return true;
    return false;
}

// Whether the renderer draws on the CPU after all: SDL's software renderer, or GL through a
// software rasteriser.
bool DrawsOnTheCpu(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !(info.flags & SDL_RENDERER_ACCELERATED)) return true;
    if (std::strncmp(info.name, "opengl", 6) != 0) return false;
    using GetString = const unsigned char* (*)(unsigned int);
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const char* name =
        getString ? reinterpret_cast<const char*>(getString(0x1F01 /* GL_RENDERER */)) : nullptr;
    if (!name) return false;
    for (const char* software : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR"})
        if (std::strstr(name, software)) return true;
    return false;
}

// A GL renderer on a real GPU; else SDL's software renderer straight into the window's own
// surface, which costs a fraction of uploading the frame to GL on a software rasteriser (and
// keeps the GL libraries out of memory when there is no GPU at all).
SDL_Renderer* MakeRenderer(SDL_Window* window) {
    if (GpuDevicePresent()) {
        if (SDL_Renderer* gl =
                SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)) {
            if (!DrawsOnTheCpu(gl)) return gl;
            SDL_DestroyRenderer(gl);
        }
    }
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

// An unchanged frame is shown again now and then all the same, in case the window system
// dropped what it showed.
constexpr int kRepresentEvery = 30;

}  // namespace

Window::Window(RenderSystem& render) : render_(render) {}

bool Window::StartVideo(std::string& error) {
    const auto set = [](const char* name) {
        const char* value = SDL_getenv(name);
        return value && *value;
    };
    const std::string noDisplay =
        "no display to open a window on (set DISPLAY or WAYLAND_DISPLAY, or run with --headless)";
    // Probing for a display where none is named only prints the probed libraries' complaints.
    if (!set("SDL_VIDEODRIVER") && !set("DISPLAY") && !set("WAYLAND_DISPLAY")) {
        error = noDisplay;
        return false;
    }
    // An X display alone: no Wayland probe (and its complaint on stderr) first.
    if (!set("SDL_VIDEODRIVER") && !set("WAYLAND_DISPLAY")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot start the video system: ") + SDL_GetError();
        return false;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    const bool offscreen =
        driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
    if (offscreen && !(asked && SDL_strcasecmp(asked, driver) == 0)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        error = noDisplay;
        return false;
    }
    return true;
}

std::unique_ptr<Window> Window::Open(RenderSystem& render, glm::ivec2 size, const std::string& title,
                                     const std::string& iconFile, std::string& error) {
    if (!StartVideo(error)) return nullptr;
    std::unique_ptr<Window> w(new Window(render));
    // Open at the asked size where the desktop has room, else as large as fits at its shape.
    SDL_Rect usable{0, 0, size.x, size.y};
    SDL_GetDisplayUsableBounds(0, &usable);
    const float fit = std::min({1.0f, 0.92f * static_cast<float>(usable.w) / static_cast<float>(size.x),
                                0.92f * static_cast<float>(usable.h) / static_cast<float>(size.y)});
    w->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  std::max(1, static_cast<int>(static_cast<float>(size.x) * fit)),
                                  std::max(1, static_cast<int>(static_cast<float>(size.y) * fit)),
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w->window_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    w->renderer_ = MakeRenderer(w->window_);
    if (!w->renderer_) {
        error = std::string("cannot draw into the window: ") + SDL_GetError();
        return nullptr;
    }
    // After the renderer: making a GL renderer may create the window anew, without its hints.
    SDL_SetWindowMinimumSize(w->window_, kMinimumSize.x, kMinimumSize.y);
    if (!iconFile.empty()) {
        if (SDL_Surface* icon = IMG_Load(iconFile.c_str())) {
            SDL_SetWindowIcon(w->window_, icon);
            SDL_FreeSurface(icon);
        } else {
            Debug::LogWarning("Window: no icon, cannot read " + iconFile + " (" + IMG_GetError() + ")");
        }
    }
    w->input_ = std::make_unique<SdlInput>(w->renderer_, size);
    if (!w->FollowDrawableSize()) {
        error = "cannot make the window's frame (see the log)";
        return nullptr;
    }
    return w;
}

bool Window::FollowDrawableSize() {
    glm::ivec2 drawable{0, 0};
    if (SDL_GetRendererOutputSize(renderer_, &drawable.x, &drawable.y) != 0 || drawable.x <= 0 ||
        drawable.y <= 0)
        return frame_ != nullptr;  // keep the last size while the window reports none (minimised)
    if (drawable == size_) return frame_ != nullptr;  // a failed size is tried again once it changes
    size_ = drawable;
    // A logical size equal to the drawable size draws 1:1 and still maps pointer events from
    // window points to drawable pixels on high-density screens.
    SDL_RenderSetLogicalSize(renderer_, drawable.x, drawable.y);
    if (frame_) SDL_DestroyTexture(frame_);
    frame_ = SDL_CreateTexture(renderer_, Texture::kDrawPixelFormat, SDL_TEXTUREACCESS_STREAMING, drawable.x,
                               drawable.y);
    if (!frame_) {
        Debug::LogError(std::string("cannot make the window's frame: ") + SDL_GetError());
        return false;
    }
    input_->SetLogicalSize(size_);
    if (Engine* engine = Engine::Current()) engine->SetScreenSize(size_);
    return true;
}

Window::~Window() {
    if (frame_) SDL_DestroyTexture(frame_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
}

void Window::ReadInput() {
    input_->Pump([this] { ToggleFullscreen(); });
    FollowDrawableSize();
}

void Window::Present() {
    SDL_Surface* frame = render_.frame();
    if (!frame || !frame_ || frame->w != size_.x || frame->h != size_.y) return;
    // Nothing new to show: present nothing. (A new size always draws a new frame.)
    const bool changed = render_.frameChanged();
    if (!changed && ++framesUnshown_ < kRepresentEvery) return;
    framesUnshown_ = 0;
    if (changed) SDL_UpdateTexture(frame_, nullptr, frame->pixels, frame->pitch);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, frame_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
    // A mark for start-up measurements (benchmarks/exec_to_menu) and for whoever reads the log.
    if (!shownOnce_) Debug::Log("Window: first frame on screen");
    shownOnce_ = true;
}

void Window::ToggleFullscreen() {
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

}  // namespace engine
