/*
 * Converts recorded input to JSON text and back, and saves and loads that text as a file. Writing
 * leaves out frame fields at their defaults, and reading starts each frame from a default
 * InputState and fills in the fields it finds, so both halves have to agree on the keys and the
 * defaults. The reading helpers take a value together with its path in the file and throw BadField
 * when it does not fit. The top-level reader turns that into a null result with a message, so a
 * caller gets a complete recording or none.
 */
#include "engine/runtime/input_recording.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/persist/atomic_file.h"

namespace engine {

namespace {
using nlohmann::json;

json vec(Vec2 v) { return json::array({v.x, v.y}); }

// Frames are stored sparsely: a field at its default is left out, so an idle minute costs a few bytes.
json frameToJson(const InputState& in) {
  // An idle frame becomes an empty object but still takes its place in the list, because a replay
  // looks frames up by index.
  json j = json::object();
  if (in.screenSize != InputState{}.screenSize) j["screen"] = vec(in.screenSize);
  if (!in.pointerEvents.empty()) {
    json events = json::array();
    for (const PointerEvent& e : in.pointerEvents)
      events.push_back({e.pointerId, static_cast<int>(e.phase), e.screenPosition.x, e.screenPosition.y});
    j["pointers"] = events;
  }
  // Either condition is enough: a stick that is active but centred has to survive the round trip,
  // and so does a non-zero axis whose flag is off.
  if (in.moveAxisActive || in.moveAxis != Vec2{})
    j["move"] = {in.moveAxis.x, in.moveAxis.y, in.moveAxisActive};
  if (in.aimAxisActive || in.aimAxis != Vec2{}) j["aim"] = {in.aimAxis.x, in.aimAxis.y, in.aimAxisActive};
  // The flag itself is not stored. The presence of the key means active, so a position left over
  // from an inactive pointer is dropped.
  if (in.aimPointerActive) j["aimPointer"] = vec(in.aimPointerScreen);
  // Masks are stored as raw bits, so reordering the actions would change what existing recordings
  // mean.
  if (in.actionsHeld) j["held"] = in.actionsHeld;
  if (in.actionsPressed) j["pressed"] = in.actionsPressed;
  return j;
}

// ---- Reading: every field is checked against what a device (or the game's own recorder) can produce, so
// a hand-made or damaged file is refused with the name of its first bad field instead of feeding the game
// an infinite stick or a thousand-button mask.

struct BadField : std::runtime_error {
  using std::runtime_error::runtime_error;
};

[[noreturn]] void refuse(const std::string& where, const std::string& why) {
  throw BadField(where + ": " + why);
}

std::string shown(const json& j) {
  std::string text = j.dump();
  // Keeps messages short: a value of 100 characters is cut to its first 37 plus three dots, 40 in
  // all.
  return text.size() > 40 ? text.substr(0, 37) + "..." : text;
}

std::string rangeText(double lo, double hi) {
  // The bounds are printed through JSON so that they look like the value beside them in the
  // message: -1 and 1 give [-1.0, 1.0].
  json bounds = json::array({lo, hi});
  return "[" + bounds[0].dump() + ", " + bounds[1].dump() + "]";
}

float number(const json& j, const std::string& where, double lo, double hi) {
  if (!j.is_number()) refuse(where, "expected a number, found " + shown(j));
  double value = j.get<double>();
  // Compared as a double before narrowing: 1e39 is finite here but too large for a float, so it
  // has to be refused before the cast.
  if (!std::isfinite(value) || value < lo || value > hi)
    refuse(where, shown(j) + " is outside " + rangeText(lo, hi));
  return static_cast<float>(value);
}

int64_t whole(const json& j, const std::string& where, int64_t lo, int64_t hi) {
  // The parser keeps non-negative integers as unsigned. Comparing before the cast refuses
  // 9223372036854775808, which does not fit the signed result.
  if (j.is_number_unsigned()) {
    if (j.get<uint64_t>() > static_cast<uint64_t>(hi))
      refuse(where, shown(j) + " is outside " + rangeText(lo, hi));
    return static_cast<int64_t>(j.get<uint64_t>());
  }
  // A number written as 3.0 is parsed as floating point, so it is refused although its value is
  // whole.
  if (!j.is_number_integer()) refuse(where, "expected a whole number, found " + shown(j));
  int64_t value = j.get<int64_t>();
  if (value < lo || value > hi) refuse(where, shown(j) + " is outside " + rangeText(lo, hi));
  return value;
}

bool flag(const json& j, const std::string& where) {
  if (!j.is_boolean()) refuse(where, "expected true or false, found " + shown(j));
  return j.get<bool>();
}

// Demands the exact length, so callers can index the elements without checking again.
const json& array(const json& j, const std::string& where, size_t size) {
  if (!j.is_array() || j.size() != size)
    refuse(where, "expected a list of " + std::to_string(size) + ", found " + shown(j));
  return j;
}

// Throws instead of returning null, so the result can be used at once. It refers into the given
// object and is valid only as long as that object lives.
const json& member(const json& object, const char* key) {
  auto it = object.find(key);
  if (it == object.end()) refuse(key, "missing");
  return *it;
}

// Calls nest to build a full path: "frames[12].move" with index 0 becomes "frames[12].move[0]".
std::string at(const std::string& where, size_t index) { return where + "[" + std::to_string(index) + "]"; }

// Screens, pointers: a window is at most 16384 pixels a side, and a captured mouse may stray a screen beyond.
constexpr double kLargestScreen = 16384;
// Used with both signs, so a pointer coordinate may lie from -32768 to 32768.
constexpr double kFarthestPointer = 2 * kLargestScreen;
constexpr size_t kMostPointerEventsAFrame = 256;
// One bit for each action below Count: three actions would give (1 << 3) - 1 = 7. The shift is
// done in 64 bits, so even 32 actions would not overflow it.
constexpr int64_t kEveryAction = (int64_t{1} << static_cast<int>(Action::Count)) - 1;

Vec2 screenPoint(const json& j, const std::string& where, double lo, double hi) {
  array(j, where, 2);
  return {number(j[0], at(where, 0), lo, hi), number(j[1], at(where, 1), lo, hi)};
}

void stick(const json& j, const std::string& where, Vec2& axis, bool& active) {
  array(j, where, 3);
  // A pad reports each axis within [-1, 1]; a keyboard and the touch stick stay inside the unit circle.
  axis = {number(j[0], at(where, 0), -1, 1), number(j[1], at(where, 1), -1, 1)};
  active = flag(j[2], at(where, 2));
}

InputState frameFromJson(const json& j, const std::string& where) {
  if (!j.is_object()) refuse(where, "expected an object, found " + shown(j));
  InputState in;
  for (const auto& [key, value] : j.items()) {
    std::string field = where + "." + key;
    if (key == "screen") {
      in.screenSize = screenPoint(value, field, 0, kLargestScreen);
    } else if (key == "pointers") {
      if (!value.is_array()) refuse(field, "expected a list, found " + shown(value));
      if (value.size() > kMostPointerEventsAFrame)
        refuse(field, std::to_string(value.size()) + " events in one frame; at most " +
                          std::to_string(kMostPointerEventsAFrame));
      for (size_t i = 0; i < value.size(); ++i) {
        std::string event = at(field, i);
        const json& e = array(value[i], event, 4);
        PointerEvent p;
        p.pointerId = whole(e[0], at(event, 0), std::numeric_limits<int64_t>::min(),
                            std::numeric_limits<int64_t>::max());
        // The phase is stored by its number. The range is checked before the cast, and both the
        // range and existing files depend on the enum keeping its values.
        p.phase = static_cast<PointerEvent::Phase>(whole(e[1], at(event, 1), 0, 2));
        p.screenPosition = {number(e[2], at(event, 2), -kFarthestPointer, kFarthestPointer),
                            number(e[3], at(event, 3), -kFarthestPointer, kFarthestPointer)};
        in.pointerEvents.push_back(p);
      }
    } else if (key == "move") {
      stick(value, field, in.moveAxis, in.moveAxisActive);
    } else if (key == "aim") {
      stick(value, field, in.aimAxis, in.aimAxisActive);
    } else if (key == "aimPointer") {
      in.aimPointerScreen = screenPoint(value, field, -kFarthestPointer, kFarthestPointer);
      in.aimPointerActive = true;
    } else if (key == "held") {
      in.actionsHeld = static_cast<uint32_t>(whole(value, field, 0, kEveryAction));
    } else if (key == "pressed") {
      in.actionsPressed = static_cast<uint32_t>(whole(value, field, 0, kEveryAction));
    } else {
      refuse(field, "not a field of a frame");
    }
  }
  return in;
}
}  // namespace

std::string toJson(const InputRecording& recording) {
  json frames = json::array();
  for (const InputState& f : recording.frames) frames.push_back(frameToJson(f));
  // Ordered objects keep the keys as inserted, so the short header fields come before the long
  // frame list. A plain json object sorts its keys and would put "frames" ahead of "save", "scene"
  // and "seed".
  nlohmann::ordered_json stored = nlohmann::ordered_json::object();
  for (const auto& [key, value] : recording.stored) stored[key] = value;
  nlohmann::ordered_json root;
  root["format"] = "hardpoint-input";
  root["version"] = 1;
  root["seed"] = recording.seed;
  root["scene"] = recording.scene;
  root["frameTime"] = recording.frameTime;
  root["stored"] = stored;
  // A missing key stands for no save, while an empty save text is still written, so the two stay
  // distinct when read back.
  if (recording.save) root["save"] = *recording.save;
  root["frames"] = frames;
  return root.dump(1);
}

std::optional<InputRecording> recordingFromJson(const std::string& text, std::string* error) {
  try {
    json root;
    // The outer catch takes only BadField, so the parser's own exception has to be rewrapped here
    // to reach the caller as a message.
    try {
      root = json::parse(text);
    } catch (const json::exception& e) {
      // Cut off, not JSON, or a number no double holds (1e400).
      throw BadField(std::string("not a readable recording (") + e.what() + ")");
    }
    if (!root.is_object()) throw BadField("not a hardpoint input recording (no object at the top)");
    const json& format = member(root, "format");
    // The type is tested first because get would throw a JSON exception on a non-string, which the
    // outer catch does not take.
    if (!format.is_string() || format.get<std::string>() != "hardpoint-input")
      refuse("format", "expected \"hardpoint-input\", found " + shown(format));
    whole(member(root, "version"), "version", 1, 1);
    InputRecording r;
    const json& seed = member(root, "seed");
    // The seed may use the full unsigned 64-bit range, which whole cannot return because its
    // result is signed.
    if (!seed.is_number_unsigned() && !(seed.is_number_integer() && seed.get<int64_t>() >= 0))
      refuse("seed", "expected a whole number from 0 to 18446744073709551615, found " + shown(seed));
    r.seed = seed.get<uint64_t>();
    r.scene = static_cast<int>(whole(member(root, "scene"), "scene", 0, std::numeric_limits<int>::max()));
    r.frameTime = number(member(root, "frameTime"), "frameTime", kShortestFrameTime, kLongestFrameTime);
    // Recordings made before the stored values were kept started from none: the defaults.
    if (auto stored = root.find("stored"); stored != root.end()) {
      if (!stored->is_object()) refuse("stored", "expected an object, found " + shown(*stored));
      for (const auto& [key, value] : stored->items())
        r.stored[key] =
            static_cast<int32_t>(whole(value, "stored." + key, std::numeric_limits<int32_t>::min(),
                                       std::numeric_limits<int32_t>::max()));
    }
    if (auto save = root.find("save"); save != root.end()) {
      if (!save->is_string()) refuse("save", "expected the save file's text, found " + shown(*save));
      // The size is read through a reference, so an oversized text is refused before it is copied.
      if (save->get_ref<const std::string&>().size() > kLargestRecordedSave)
        refuse("save", std::to_string(save->get_ref<const std::string&>().size()) + " bytes; at most " +
                           std::to_string(kLargestRecordedSave));
      r.save = save->get<std::string>();
    }
    const json& frames = member(root, "frames");
    if (!frames.is_array()) refuse("frames", "expected a list, found " + shown(frames));
    // The byte limit alone does not bound the memory: an idle frame can take three bytes in the
    // file, so 32 MiB could hold over eleven million of them, each growing into a full InputState.
    if (frames.size() > kMostRecordedFrames)
      refuse("frames",
             std::to_string(frames.size()) + " frames; at most " + std::to_string(kMostRecordedFrames));
    r.frames.reserve(frames.size());
    for (size_t i = 0; i < frames.size(); ++i) r.frames.push_back(frameFromJson(frames[i], at("frames", i)));
    // Runs last, so a bad or missing known field is reported ahead of an unknown one. A field
    // newly written by toJson has to be listed here too, or its own files are refused.
    for (const auto& [key, value] : root.items())
      if (key != "format" && key != "version" && key != "seed" && key != "scene" && key != "frameTime" &&
          key != "stored" && key != "save" && key != "frames")
        refuse(key, "not a field of a recording");
    return r;
  } catch (const BadField& e) {
    if (error) *error = e.what();
    return std::nullopt;
  }
}

bool saveRecording(const InputRecording& recording, const std::filesystem::path& path, std::string* error,
                   const WriteFaults* faults) {
  return writeNamedFile(path, toJson(recording), error, faults);
}

std::optional<InputRecording> loadRecording(const std::filesystem::path& path, std::string* error) {
  // The size is checked before a byte is read: a huge file is refused, not loaded.
  std::optional<std::string> text = readFile(path, error, nullptr, kLargestRecordingBytes);
  if (!text) return std::nullopt;
  // The same error pointer serves both steps, so a message can come from parsing even though the
  // file was read.
  return recordingFromJson(*text, error);
}

}  // namespace engine
