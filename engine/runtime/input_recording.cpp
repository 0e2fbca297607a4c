#include "engine/runtime/input_recording.h"

#include <nlohmann/json.hpp>

#include "engine/persist/atomic_file.h"

namespace engine {

namespace {
using nlohmann::json;

json vec(Vec2 v) { return json::array({v.x, v.y}); }
Vec2 vecFrom(const json& j) { return {j.at(0).get<float>(), j.at(1).get<float>()}; }

// Frames are stored sparsely: a field at its default is left out, so an idle minute costs a few bytes.
json frameToJson(const InputState& in) {
  json j = json::object();
  if (in.screenSize != InputState{}.screenSize) j["screen"] = vec(in.screenSize);
  if (!in.pointerEvents.empty()) {
    json events = json::array();
    for (const PointerEvent& e : in.pointerEvents)
      events.push_back({e.pointerId, static_cast<int>(e.phase), e.screenPosition.x, e.screenPosition.y});
    j["pointers"] = events;
  }
  if (in.moveAxisActive || in.moveAxis != Vec2{})
    j["move"] = {in.moveAxis.x, in.moveAxis.y, in.moveAxisActive};
  if (in.aimAxisActive || in.aimAxis != Vec2{}) j["aim"] = {in.aimAxis.x, in.aimAxis.y, in.aimAxisActive};
  if (in.aimPointerActive) j["aimPointer"] = vec(in.aimPointerScreen);
  if (in.actionsHeld) j["held"] = in.actionsHeld;
  if (in.actionsPressed) j["pressed"] = in.actionsPressed;
  return j;
}

InputState frameFromJson(const json& j) {
  InputState in;
  if (j.contains("screen")) in.screenSize = vecFrom(j["screen"]);
  if (j.contains("pointers"))
    for (const json& e : j["pointers"]) {
      int phase = e.at(1).get<int>();
      if (phase < 0 || phase > 2) throw std::runtime_error("pointer phase out of range");
      in.pointerEvents.push_back({e.at(0).get<int64_t>(),
                                  static_cast<PointerEvent::Phase>(phase),
                                  {e.at(2).get<float>(), e.at(3).get<float>()}});
    }
  if (j.contains("move")) {
    const json& m = j["move"];
    in.moveAxis = {m.at(0).get<float>(), m.at(1).get<float>()};
    in.moveAxisActive = m.at(2).get<bool>();
  }
  if (j.contains("aim")) {
    const json& a = j["aim"];
    in.aimAxis = {a.at(0).get<float>(), a.at(1).get<float>()};
    in.aimAxisActive = a.at(2).get<bool>();
  }
  if (j.contains("aimPointer")) {
    in.aimPointerScreen = vecFrom(j["aimPointer"]);
    in.aimPointerActive = true;
  }
  if (j.contains("held")) in.actionsHeld = j["held"].get<uint32_t>();
  if (j.contains("pressed")) in.actionsPressed = j["pressed"].get<uint32_t>();
  return in;
}
}  // namespace

std::string toJson(const InputRecording& recording) {
  json frames = json::array();
  for (const InputState& f : recording.frames) frames.push_back(frameToJson(f));
  nlohmann::ordered_json root;
  root["format"] = "hardpoint-input";
  root["version"] = 1;
  root["seed"] = recording.seed;
  root["scene"] = recording.scene;
  root["frameTime"] = recording.frameTime;
  root["frames"] = frames;
  return root.dump(1);
}

std::optional<InputRecording> recordingFromJson(const std::string& text, std::string* error) {
  try {
    json root = json::parse(text);
    if (root.value("format", "") != "hardpoint-input" || root.value("version", 0) != 1)
      throw std::runtime_error("not a hardpoint input recording (version 1)");
    InputRecording r;
    r.seed = root.at("seed").get<uint64_t>();
    r.scene = root.at("scene").get<int>();
    r.frameTime = root.at("frameTime").get<float>();
    if (!(r.frameTime > 0 && r.frameTime <= 1)) throw std::runtime_error("frame time out of range");
    for (const json& f : root.at("frames")) r.frames.push_back(frameFromJson(f));
    return r;
  } catch (const std::exception& e) {
    if (error) *error = e.what();
    return std::nullopt;
  }
}

bool saveRecording(const InputRecording& recording, const std::filesystem::path& path, std::string* error,
                   const WriteFaults* faults) {
  return writeNamedFile(path, toJson(recording), error, faults);
}

std::optional<InputRecording> loadRecording(const std::filesystem::path& path, std::string* error) {
  std::optional<std::string> text = readFile(path, error);
  if (!text) return std::nullopt;
  return recordingFromJson(*text, error);
}

}  // namespace engine
