#pragma once

namespace engine {
class SceneBuildPlan;
class TemplateRegistry;
}  // namespace engine

namespace content {

/// A small arena made only of engine parts (bodies, a trigger, a routine, a text) that exercises the whole
/// frame loop end to end: a pilot ball steered by the movement input, crates that a routine drops in and
/// that bounce around, and a zone that counts what enters it.
void planDemoScene(engine::SceneBuildPlan& plan);
void registerDemoTemplates(engine::TemplateRegistry& templates);

}  // namespace content
