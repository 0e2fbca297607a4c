#pragma once

#include <string>
#include <vector>

namespace content::art {

/// The finishes every gun comes in besides its own look, in store order: "desert", "arctic", "gold". A
/// gun's skin sprite is its own id, "_" and the finish ("gun_rifle_gold").
std::vector<std::string> gunFinishes();

/// The character uniforms besides the standard one, in store order: "veteran", "elite"
/// ("char_ranger_elite").
std::vector<std::string> characterUniforms();

}  // namespace content::art
