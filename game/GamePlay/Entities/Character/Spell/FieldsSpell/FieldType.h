#pragma once

namespace GamePlay::Entities::Character::Spell::FieldsSpell {

// The pooled fields; a value's name is its pool key.
enum class FieldType { None = 0, Invulnerable = 1 };

inline const char* FieldTypeName(FieldType type) { return type == FieldType::Invulnerable ? "Invulnerable" : "None"; }

} // namespace GamePlay::Entities::Character::Spell::FieldsSpell
