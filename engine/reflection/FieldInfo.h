#pragma once

#include <functional>
#include <string>

namespace Engine
{

struct ValueType;

// One reflected field: its code name, its value type, and how to reach it inside an object of the
// owning type (the pointer handed in always points at an object of exactly that type).
struct FieldInfo
{
    std::string name;
    const ValueType* type = nullptr;
    std::function<void*(void*)> access;

    void* Address(void* object) const { return access(object); }
    const void* Address(const void* object) const { return access(const_cast<void*>(object)); }
};

} // namespace Engine
