#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Engine
{

struct ValueType;

// What values a numeric field accepts, declared once with the field (TypeBuilder's Range, AtLeast,
// ClampedTo and Choices) so the loader checks them and the documentation lists them from one place.
struct FieldLimits
{
    std::optional<double> minimum;
    std::optional<double> maximum;
    // The engine clamps values outside the range itself, on purpose: such a value is a warning,
    // not an error.
    bool clamped = false;
    // An enumeration's values 0, 1, 2, ... by name ("overlay", "camera", "world").
    std::vector<std::string> choices;

    bool Any() const { return minimum || maximum || !choices.empty(); }
    // "0 … 1000", "at least 0", "0 overlay, 1 camera, 2 world"; empty when there are no limits.
    std::string Describe() const;
    // Why the value is not accepted ("7 is not one of 0 overlay, 1 camera, 2 world"), or nothing.
    std::optional<std::string> Problem(double value) const;
};

// One reflected field: its code name, its value type, and how to reach it inside an object of the
// owning type (the pointer handed in always points at an object of exactly that type).
struct FieldInfo
{
    std::string name;
    const ValueType* type = nullptr;
    std::function<void*(void*)> access;
    FieldLimits limits;

    void* Address(void* object) const { return access(object); }
    const void* Address(const void* object) const { return access(const_cast<void*>(object)); }
};

} // namespace Engine
