#pragma once

namespace Loomwork::Core::Math
{

// One node of a parsed arithmetic tree. The tree is owned by the parser run that built it and is
// evaluated once.
class Node
{
public:
    virtual ~Node() = default;

    virtual float Evaluate() const = 0;

protected:
    Node() = default;
};

} // namespace Loomwork::Core::Math
