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

    // Number of levels from this node down to its deepest leaf (a leaf is 1). Evaluation and
    // destruction recurse this deep, so the parser refuses trees above a fixed height.
    int Height() const { return height; }

protected:
    explicit Node(int height) : height(height) {}

private:
    int height;
};

} // namespace Loomwork::Core::Math
