// The smallest SDL2 program set up the way the game sets up its window: the yardstick the desktop
// speed figures are compared with. It clears and presents a frame 60 times a second, paced by
// its own clock as the game paces itself (SDL's software renderer reports vsync it does not
// do), until closed or until --seconds have passed.
//
//   bare_window [--renderer software|accelerated] [--seconds S] [--idle]
//
// --idle presents once and then only waits for events, like the game when nothing moves.
// With VELMORA_LAUNCH_NS set (CLOCK_REALTIME at launch), prints "first-frame-ms N".
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

namespace {

long long RealtimeNs() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return now.tv_sec * 1000000000LL + now.tv_nsec;
}

}  // namespace

int main(int argc, char** argv) {
  std::string renderer_kind = "software";
  double seconds = 0.0;
  bool idle = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--renderer") == 0 && i + 1 < argc) {
      renderer_kind = argv[++i];
    } else if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc) {
      seconds = std::atof(argv[++i]);
    } else if (std::strcmp(argv[i], "--idle") == 0) {
      idle = true;
    }
  }
  const bool software = renderer_kind == "software";
  // The same set-up as the game: no D-Bus session launched at start-up, a software renderer
  // that presents through X11 shared memory, the same window hints.
  if (std::getenv("DBUS_SESSION_BUS_ADDRESS") == nullptr) {
    setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 0);
  }
  if (software) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  SDL_SetHint(SDL_HINT_APP_NAME, "Velmora");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "SDL_Init: %s\n", SDL_GetError());
    return 1;
  }
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI;
  if (!software) {
    flags |= SDL_WINDOW_OPENGL;
  }
  SDL_Window* window =
      SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 450, 1100, flags);
  if (window == nullptr) {
    std::fprintf(stderr, "SDL_CreateWindow: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Renderer* renderer = SDL_CreateRenderer(
      window, -1,
      software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (renderer == nullptr) {
    std::fprintf(stderr, "SDL_CreateRenderer: %s\n", SDL_GetError());
    return 1;
  }
  SDL_ShowWindow(window);

  const char* launch = std::getenv("VELMORA_LAUNCH_NS");
  const Uint64 frequency = SDL_GetPerformanceFrequency();
  const Uint64 start = SDL_GetPerformanceCounter();
  const Uint64 frame_ticks = frequency / 60;
  Uint64 next = start;
  bool first = true;
  bool running = true;
  bool dirty = true;
  auto handle = [&](const SDL_Event& event) {
    if (event.type == SDL_QUIT) {
      running = false;
    }
    if (event.type == SDL_WINDOWEVENT) {
      dirty = true;
    }
  };
  while (running) {
    // Wait for the next frame's time (or, idle, for an event), taking events as they come.
    SDL_Event event;
    for (;;) {
      int timeout = -1;
      if (!idle) {
        const Uint64 now = SDL_GetPerformanceCounter();
        if (now >= next) {
          break;
        }
        timeout = int((next - now) * 1000 / frequency) + 1;
      } else if (dirty) {
        break;
      } else if (seconds > 0) {
        timeout = 100;
      }
      if (SDL_WaitEventTimeout(&event, timeout)) {
        handle(event);
        while (SDL_PollEvent(&event)) {
          handle(event);
        }
      } else if (idle) {
        break;
      }
      if (!running) {
        break;
      }
    }
    if (seconds > 0 && double(SDL_GetPerformanceCounter() - start) / double(frequency) >= seconds) {
      break;
    }
    if (!idle || dirty) {
      SDL_SetRenderDrawColor(renderer, 20, 90, 50, 255);
      SDL_RenderClear(renderer);
      SDL_RenderPresent(renderer);
      dirty = false;
      if (first) {
        first = false;
        if (launch != nullptr) {
          std::printf("first-frame-ms %.1f\n", double(RealtimeNs() - std::atoll(launch)) / 1e6);
          std::fflush(stdout);
        }
      }
    }
    // The next frame is one period after this one was due; a late frame does not hurry the
    // next ones.
    const Uint64 now = SDL_GetPerformanceCounter();
    next = next + frame_ticks > now ? next + frame_ticks : now;
  }
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
