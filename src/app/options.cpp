/*
 * Turns the command line into a ParsedOptions in one pass over the arguments. An unknown option or
 * a missing value sets the error and ends the pass, while a malformed value usually adds a warning
 * and leaves that option as it was. Window sizes and input scripts have parsers of their own,
 * which write into the same result. Nothing is printed or logged here: the caller shows the error
 * with the usage text, or logs the warnings once its log is open.
 */
#include "app/options.hpp"

#include <charconv>
#include <cstdlib>
#include <functional>
#include <map>
#include <sstream>

namespace velmora {
namespace {

using engine::sdl::ScriptStep;

std::string Trim(std::string text) {
  const size_t begin = text.find_first_not_of(" \t");
  if (begin == std::string::npos) {
    return {};
  }
  const size_t end = text.find_last_not_of(" \t");
  return text.substr(begin, end - begin + 1);
}

// Accepts 0 to 86400 seconds, a whole day, and nothing after the number: for "2s" strtod stops at
// the 's', short of the end, so the text is refused.
std::optional<double> ParseSeconds(const std::string& text) {
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  // Written as !(value >= 0.0) rather than value < 0.0 so that "nan", which strtod accepts, is
  // refused too; "inf" falls to the upper limit.
  if (text.empty() || end != text.c_str() + text.size() || !(value >= 0.0) || value > 86400.0) {
    return std::nullopt;
  }
  return value;
}

// Names match exactly, in lower case: "space" is found, "Space" is not.
std::optional<engine::Key> ParseKey(const std::string& name) {
  static const std::map<std::string, engine::Key> keys{
      {"return", engine::Key::kReturn}, {"space", engine::Key::kSpace},
      {"escape", engine::Key::kEscape}, {"backspace", engine::Key::kBackspace},
      {"up", engine::Key::kUp},         {"down", engine::Key::kDown},
      {"left", engine::Key::kLeft},     {"right", engine::Key::kRight}};
  auto it = keys.find(name);
  if (it == keys.end()) {
    return std::nullopt;
  }
  return it->second;
}

// "WxH", each side within the limits a window can take.
void ParseWindowSize(const std::string& text, ParsedOptions& parsed) {
  int width = 0, height = 0;
  char x = 0;
  std::stringstream size(text);
  // Reading the last number up to the end of the text sets eof, so "450x1100" passes while
  // "450x1100px" leaves characters behind and is refused. A number too large for an int makes the
  // extraction itself fail.
  if (!(size >> width >> x >> height) || (x != 'x' && x != 'X') || !size.eof()) {
    parsed.warnings.push_back("Window size '" + text + "' is not WxH; using the default");
    return;
  }
  const auto within = [](int side) { return side >= kMinWindowSide && side <= kMaxWindowSide; };
  if (!within(width) || !within(height)) {
    const std::string low = std::to_string(kMinWindowSide), high = std::to_string(kMaxWindowSide);
    parsed.warnings.push_back("Window size '" + text + "' is outside " + low + "x" + low + " to " +
                              high + "x" + high + "; using the default");
    return;
  }
  // Stored once both sides have passed, so a refused size cannot leave a new width beside an old
  // height.
  parsed.options.window_width = width;
  parsed.options.window_height = height;
}

// "SECONDS tap|click PATH" or "SECONDS key NAME", steps separated by ';'.
void ParseScript(const std::string& text, ParsedOptions& parsed) {
  std::stringstream steps(text);
  for (std::string step; std::getline(steps, step, ';');) {
    step = Trim(step);
    // Blank steps are dropped without a warning, which allows a trailing ';' or an empty script.
    if (step.empty()) {
      continue;
    }
    const size_t first = step.find(' ');
    // The first two spaces divide the step and later ones belong to the target. In "1.5 tap Main
    // Panel/Play" they are at 3 and 7, which gives "1.5", "tap" and "Main Panel/Play". Two spaces
    // in a row after the time would make the action empty, and the step is skipped.
    const size_t second =
        first == std::string::npos ? std::string::npos : step.find(' ', first + 1);
    if (second == std::string::npos) {
      parsed.warnings.push_back("Script step '" + step +
                                "' is not 'SECONDS ACTION TARGET'; skipped");
      continue;
    }
    ScriptStep parsed_step;
    const std::optional<double> at = ParseSeconds(step.substr(0, first));
    const std::string action = step.substr(first + 1, second - first - 1);
    parsed_step.target = Trim(step.substr(second + 1));
    bool ok = at.has_value() && !parsed_step.target.empty();
    if (action == "tap") {
      parsed_step.action = ScriptStep::Action::kTap;
    } else if (action == "click") {
      parsed_step.action = ScriptStep::Action::kClick;
    } else if (action == "key") {
      parsed_step.action = ScriptStep::Action::kKey;
      const std::optional<engine::Key> key = ParseKey(parsed_step.target);
      // A key step also needs a known key name; for a tap or click any non-empty target passes
      // here, as no scene exists yet to look it up in.
      ok = ok && key.has_value();
      if (key) {
        parsed_step.key = *key;
      }
    } else {
      ok = false;
    }
    if (!ok) {
      parsed.warnings.push_back("Script step '" + step +
                                "' is not 'SECONDS ACTION TARGET'; skipped");
      continue;
    }
    // The time can be read without a check because ok includes at.has_value().
    parsed_step.at_seconds = *at;
    // Steps are appended in the order written, not sorted by time, and a second --script adds to
    // the first.
    parsed.options.script.push_back(parsed_step);
  }
}

}  // namespace

// Defaults, accepted names and window limits are spelled out in this text, so a change to the
// parsing or to the limit constants has to be repeated here.
std::string UsageText() {
  return "Usage: velmora [options]\n"
         "  --data-dir DIR        where settings and saves live (default $XDG_DATA_HOME/velmora)\n"
         "  --platform NAME       desktop, android or iphone (default desktop)\n"
         "  --offline             run as if the network were unreachable\n"
         "  --dev                 developer keys (Return, Space, arrows, Backspace)\n"
         "                        Return +4999 XP; Space restarts mission and free-chips timers\n"
         "                        and, in the lobby, deletes every stored value; the title\n"
         "                        screen gets its developer row (cloud save/load, test scene,\n"
         "                        store reset)\n"
         "  --seed N              seed of the game's random streams\n"
         "  --scene NAME          start in another scene\n"
         "                        (Game: the practice table, which only this option opens)\n"
         "  --screenshot FILE     save a PNG of the screen and quit...\n"
         "  --after SECONDS       ...after this much game time (default 0)\n"
         "  --window WxH          window size in points (default 450x1100; each side 90 to 16384)\n"
         "  --renderer NAME       software (default) or accelerated\n"
         "  --assets-dir DIR      the assets folder\n"
         "  --no-audio            do not open a sound device\n"
         "  --log-level LEVEL     debug, info (default), warning or error\n"
         "  --script STEPS        scripted input: 'SECONDS tap|click PATH; SECONDS key NAME'\n"
         "  --version, --help\n";
}

ParsedOptions ParseOptions(const std::vector<std::string>& arguments) {
  ParsedOptions parsed;
  DesktopOptions& options = parsed.options;
  for (size_t i = 0; i < arguments.size(); ++i) {
    std::string name = arguments[i];
    std::optional<std::string> inline_value;
    // Splits at the first '=' only, so "--data-dir=/tmp/a=b" gives "--data-dir" and "/tmp/a=b".
    // Arguments without the leading "--" stay whole.
    if (const size_t equals = name.find('=');
        name.rfind("--", 0) == 0 && equals != std::string::npos) {
      inline_value = name.substr(equals + 1);
      name = name.substr(0, equals);
    }
    // Yields the text after '=', even when empty, or else consumes the next argument by advancing
    // i. A branch must therefore call it at most once, and only for an option that takes a value.
    // The next argument is taken whatever it looks like: "--scene --dev" asks for a scene named
    // "--dev".
    auto value = [&]() -> std::optional<std::string> {
      if (inline_value) {
        return inline_value;
      }
      if (i + 1 < arguments.size()) {
        return arguments[++i];
      }
      parsed.error = "Option " + name + " needs a value";
      return std::nullopt;
    };

    if (name == "--help" || name == "-h") {
      options.show_help = true;
    } else if (name == "--version") {
      options.show_version = true;
    } else if (name == "--offline") {
      options.offline = true;
    } else if (name == "--dev") {
      options.developer = true;
    } else if (name == "--no-audio") {
      options.audio = false;
    } else if (name == "--data-dir") {
      if (auto v = value()) {
        options.data_dir = *v;
      }
    } else if (name == "--assets-dir") {
      if (auto v = value()) {
        options.assets_dir = *v;
      }
    } else if (name == "--scene") {
      if (auto v = value()) {
        options.scene = *v;
      }
    } else if (name == "--screenshot") {
      if (auto v = value()) {
        options.screenshot = *v;
      }
    } else if (name == "--script") {
      if (auto v = value()) {
        ParseScript(*v, parsed);
      }
    } else if (name == "--platform") {
      if (auto v = value()) {
        if (*v == "desktop") {
          options.platform = engine::RuntimePlatform::kDesktop;
        } else if (*v == "android") {
          options.platform = engine::RuntimePlatform::kAndroid;
        } else if (*v == "iphone" || *v == "ios") {
          options.platform = engine::RuntimePlatform::kIPhone;
        } else {
          parsed.warnings.push_back("Unknown platform '" + *v + "'; running as desktop");
        }
      }
    } else if (name == "--seed") {
      if (auto v = value()) {
        uint64_t seed = 0;
        const auto [end, error] = std::from_chars(v->data(), v->data() + v->size(), seed);
        // The whole text must be consumed, so "12x" is refused, as are "-1", an empty value and
        // numbers beyond 64 bits.
        if (error == std::errc() && end == v->data() + v->size()) {
          options.seed = seed;
          // Recorded apart from the seed because 0 is a valid choice; without this flag the caller
          // seeds from the clock.
          options.seed_given = true;
        } else {
          parsed.warnings.push_back("Seed '" + *v + "' is not a whole number; using a random seed");
        }
      }
    } else if (name == "--after") {
      if (auto v = value()) {
        if (const std::optional<double> seconds = ParseSeconds(*v)) {
          options.screenshot_after = *seconds;
        } else {
          parsed.warnings.push_back("'" + *v + "' is not a number of seconds; taking it at 0");
        }
      }
    } else if (name == "--window") {
      if (auto v = value()) {
        ParseWindowSize(*v, parsed);
      }
    } else if (name == "--log-level") {
      if (auto v = value()) {
        if (!engine::ParseLogLevel(*v, options.log_level)) {
          parsed.warnings.push_back("Unknown log level '" + *v + "'; logging from info up");
        }
      }
    } else if (name == "--renderer") {
      if (auto v = value()) {
        if (*v == "software") {
          options.renderer = engine::sdl::RendererKind::kSoftware;
        } else if (*v == "accelerated" || *v == "opengl") {
          options.renderer = engine::sdl::RendererKind::kAccelerated;
        } else {
          parsed.warnings.push_back("Unknown renderer '" + *v + "'; drawing in software");
        }
      }
    } else {
      // Quotes the argument as typed, including any "=value" already cut from name.
      parsed.error = "Unknown option " + arguments[i];
    }
    // Stopping here keeps the first error from being replaced by a later one.
    if (!parsed.error.empty()) {
      break;
    }
  }
  // Checked after the loop because --after may come before --screenshot.
  if (options.screenshot_after > 0 && options.screenshot.empty()) {
    parsed.warnings.push_back("--after has no effect without --screenshot");
  }
  return parsed;
}

}  // namespace velmora
