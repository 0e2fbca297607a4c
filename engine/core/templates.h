#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Entity;

/// Named factories for entities: a template builds the entity it is given (already placed at the spawn
/// point) with its children, colliders and behaviours set to their authored values.
class TemplateRegistry {
 public:
  using Builder = std::function<void(Entity& root)>;

  /// A second registration under the same name replaces the first.
  void add(std::string name, Builder builder) { builders_[std::move(name)] = std::move(builder); }
  const Builder* find(std::string_view name) const {
    auto it = builders_.find(name);
    return it == builders_.end() ? nullptr : &it->second;
  }
  bool contains(std::string_view name) const { return find(name) != nullptr; }
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (auto& [name, builder] : builders_) out.push_back(name);
    return out;
  }

 private:
  std::map<std::string, Builder, std::less<>> builders_;
};

}  // namespace engine
