/*
 * Builds the rigid props: swords, ground tiles, rocks, trees and a portal. Each builder starts
 * from an empty named model, then repeats one pattern: add a material, make it current, add the
 * solids that use it. Swords share Hilt and two of the tiles share GroundTile, and both helpers
 * add materials of their own, so the order of calls decides the material indices. Solids are never
 * merged; they overlap, and whatever sticks out furthest is what shows.
 */
#include "tools/artgen/PropArt.h"

#include <array>

namespace Artgen
{

namespace
{

ModelDescription Named(const char* name)
{
    ModelDescription model;
    model.name = name;
    return model;
}

// A grip, guard and pommel under a blade: the parts every sword shares.
void Hilt(ModelDescription& sword, const MaterialColor& grip, const MaterialColor& guard, float guardWidth)
{
    // Must run on a model without materials for the grip to get index 0 and the guard 1;
    // SwordFrost relies on that 1. The pommel shares the guard's material. The guard's top is at y
    // = 0.07, which is where the blades start.
    MeshBuilder& mesh = sword.mesh;
    mesh.SetMaterial(sword.AddMaterial(grip));
    mesh.AddPrism({0.0F, -0.16F, 0.0F}, 0.022F, 0.022F, 0.2F, 6);
    mesh.SetMaterial(sword.AddMaterial(guard));
    mesh.AddBox({0.0F, 0.05F, 0.0F}, {guardWidth, 0.04F, 0.06F});
    mesh.AddSphere({0.0F, -0.18F, 0.0F}, {0.04F, 0.04F, 0.04F}, 6, 4);
}

} // namespace

ModelDescription PropArt::SwordBronze()
{
    ModelDescription sword = Named("SwordBronze");
    Hilt(sword, {"Grip", 0.4F, 0.22F, 0.1F}, {"Guard", 0.3F, 0.18F, 0.08F}, 0.2F);
    sword.mesh.SetMaterial(sword.AddMaterial({"Blade", 0.9F, 0.52F, 0.18F}));
    // Short and broad, a leaf that swells past the middle.
    const std::array<Vec2, 5> leaf = {
        {{-0.06F, 0.0F}, {0.06F, 0.0F}, {0.09F, 0.34F}, {0.0F, 0.6F}, {-0.09F, 0.34F}}};
    sword.mesh.AddExtrusion(leaf, 0.03F, {0.0F, 0.07F, 0.0F});
    sword.mesh.SetMaterial(sword.AddMaterial({"Edge", 1.0F, 0.78F, 0.45F}));
    const std::array<Vec2, 4> ridge = {{{-0.012F, 0.0F}, {0.012F, 0.0F}, {0.012F, 0.4F}, {-0.012F, 0.4F}}};
    // The ridge is 0.036 thick against the blade's 0.03, so it stands 0.003 proud on both faces.
    // At equal depth the two surfaces would coincide and flicker.
    sword.mesh.AddExtrusion(ridge, 0.036F, {0.0F, 0.08F, 0.0F});
    return sword;
}

ModelDescription PropArt::SwordFrost()
{
    ModelDescription sword = Named("SwordFrost");
    Hilt(sword, {"Grip", 0.1F, 0.16F, 0.45F}, {"Guard", 0.75F, 0.95F, 1.0F}, 0.12F);
    // Long and slender, pale ice with a glowing core.
    sword.mesh.SetMaterial(sword.AddMaterial({"Blade", 0.45F, 0.88F, 1.0F}));
    const std::array<Vec2, 5> blade = {
        {{-0.035F, 0.0F}, {0.035F, 0.0F}, {0.035F, 0.82F}, {0.0F, 0.98F}, {-0.035F, 0.82F}}};
    sword.mesh.AddExtrusion(blade, 0.022F, {0.0F, 0.07F, 0.0F});
    // The alpha of 1 is written out only to reach the next field, `unlit`. The fields are filled
    // in order.
    sword.mesh.SetMaterial(sword.AddMaterial({"Core", 0.85F, 1.0F, 1.0F, 1.0F, true}));
    const std::array<Vec2, 4> core = {{{-0.01F, 0.0F}, {0.01F, 0.0F}, {0.01F, 0.8F}, {-0.01F, 0.8F}}};
    sword.mesh.AddExtrusion(core, 0.028F, {0.0F, 0.08F, 0.0F});
    // Crystal points either side of the guard.
    sword.mesh.SetMaterial(1); // the guard's ice
    // The points start at x = 0.05, inside the guard's half width of 0.06, and lean 55 degrees
    // outwards. They join the part that already holds the guard and pommel.
    for (const float side : {1.0F, -1.0F})
        sword.mesh.AddPrism({0.05F * side, 0.05F, 0.0F}, 0.025F, 0.0F, 0.12F, 4,
                            Quat::Euler(0.0F, 0.0F, -55.0F * side));
    return sword;
}

ModelDescription PropArt::SwordFlame()
{
    ModelDescription sword = Named("SwordFlame");
    Hilt(sword, {"Grip", 0.1F, 0.08F, 0.08F}, {"Guard", 1.0F, 0.78F, 0.12F}, 0.3F);
    // Broad and hooked, red with a yellow heart and flame barbs along its back.
    sword.mesh.SetMaterial(sword.AddMaterial({"Blade", 0.95F, 0.2F, 0.08F}));
    const std::array<Vec2, 5> blade = {
        {{-0.08F, 0.0F}, {0.08F, 0.0F}, {0.1F, 0.55F}, {0.03F, 0.8F}, {-0.06F, 0.66F}}};
    sword.mesh.AddExtrusion(blade, 0.032F, {0.0F, 0.07F, 0.0F});
    for (int i = 0; i < 3; ++i)
    {
        // The barbs start at y = 0.2, 0.36 and 0.52, each with a root 0.1 long, which leaves 0.06
        // between roots. They are thinner than the blade (0.026 against 0.032), so the overlap
        // stays hidden inside it.
        const float y = 0.2F + 0.16F * static_cast<float>(i);
        const std::array<Vec2, 3> barb = {{{0.0F, 0.0F}, {0.0F, 0.1F}, {-0.07F, 0.12F}}};
        sword.mesh.AddExtrusion(barb, 0.026F, {-0.065F, y, 0.0F});
    }
    sword.mesh.SetMaterial(sword.AddMaterial({"Heart", 1.0F, 0.85F, 0.15F, 1.0F, true}));
    const std::array<Vec2, 4> heart = {{{-0.03F, 0.0F}, {0.03F, 0.0F}, {0.035F, 0.45F}, {0.0F, 0.58F}}};
    sword.mesh.AddExtrusion(heart, 0.038F, {0.01F, 0.1F, 0.0F});
    return sword;
}

namespace
{

// The side material gets index 0 and the top 1. The lower box spans y = -0.35 to -0.05 and the
// upper one -0.05 to 0, so the walking surface is at y = 0 and the tile reaches 1 either way in x
// and z.
ModelDescription GroundTile(const char* name, const MaterialColor& top, const MaterialColor& side)
{
    ModelDescription tile = Named(name);
    tile.mesh.SetMaterial(tile.AddMaterial(side));
    tile.mesh.AddBox({0.0F, -0.2F, 0.0F}, {2.0F, 0.3F, 2.0F});
    tile.mesh.SetMaterial(tile.AddMaterial(top));
    tile.mesh.AddBox({0.0F, -0.025F, 0.0F}, {2.0F, 0.05F, 2.0F});
    return tile;
}

} // namespace

ModelDescription PropArt::GroundGrass()
{
    ModelDescription tile =
        GroundTile("GroundGrass", {"Grass", 0.3F, 0.75F, 0.22F}, {"Soil", 0.45F, 0.3F, 0.16F});
    tile.mesh.SetMaterial(tile.AddMaterial({"Tufts", 0.45F, 0.9F, 0.25F}));
    const std::array<Vec3, 5> tufts = {
        {{-0.6F, 0, -0.5F}, {0.5F, 0, -0.7F}, {0.2F, 0, 0.4F}, {-0.4F, 0, 0.7F}, {0.75F, 0, 0.6F}}};
    for (const Vec3& at : tufts)
        tile.mesh.AddPrism(at, 0.06F, 0.0F, 0.14F, 4);
    return tile;
}

ModelDescription PropArt::GroundDirt()
{
    ModelDescription tile =
        GroundTile("GroundDirt", {"Dirt", 0.72F, 0.52F, 0.3F}, {"Soil", 0.45F, 0.3F, 0.16F});
    tile.mesh.SetMaterial(tile.AddMaterial({"Pebbles", 0.55F, 0.5F, 0.45F}));
    const std::array<Vec3, 4> pebbles = {
        {{-0.5F, 0, 0.3F}, {0.6F, 0, -0.4F}, {0.1F, 0, -0.7F}, {-0.2F, 0, 0.75F}}};
    // Every pebble takes the next seed, 11 to 14, so the four have different shapes that stay the
    // same on each run. They are centred on y = 0, which leaves about half of each in the ground.
    std::uint32_t seed = 11;
    for (const Vec3& at : pebbles)
        tile.mesh.AddSphere(at, {0.08F, 0.05F, 0.07F}, 5, 3, 0.2F, seed++);
    return tile;
}

ModelDescription PropArt::GroundStone()
{
    ModelDescription tile = Named("GroundStone");
    tile.mesh.SetMaterial(tile.AddMaterial({"Mortar", 0.32F, 0.32F, 0.38F}));
    tile.mesh.AddBox({0.0F, -0.2F, 0.0F}, {2.0F, 0.3F, 2.0F});
    tile.mesh.SetMaterial(tile.AddMaterial({"Flagstone", 0.66F, 0.68F, 0.76F}));
    // Four flagstones with mortar between them.
    for (const float x : {-0.5F, 0.5F})
    {
        // A slab covers 0.03 to 0.97 on each axis. That leaves 0.06 of mortar between slabs and
        // 0.03 at the tile's rim, so two tiles laid edge to edge show the same 0.06 joint. The
        // slabs sink 0.01 into the mortar, whose top is at -0.05.
        for (const float z : {-0.5F, 0.5F})
            tile.mesh.AddBox({x, -0.03F, z}, {0.94F, 0.06F, 0.94F});
    }
    return tile;
}

ModelDescription PropArt::RockSmall()
{
    ModelDescription rock = Named("RockSmall");
    rock.mesh.SetMaterial(rock.AddMaterial({"Stone", 0.56F, 0.56F, 0.62F}));
    // The jitter scales the lower pole's 0.26 by 0.82 to 1.18, which puts it between y = -0.03 and
    // -0.13. The rock therefore always dips below the ground.
    rock.mesh.AddSphere({0.0F, 0.18F, 0.0F}, {0.38F, 0.26F, 0.32F}, 7, 4, 0.18F, 3);
    return rock;
}

ModelDescription PropArt::RockLarge()
{
    ModelDescription rock = Named("RockLarge");
    rock.mesh.SetMaterial(rock.AddMaterial({"Stone", 0.5F, 0.5F, 0.58F}));
    rock.mesh.AddSphere({0.0F, 0.55F, 0.0F}, {0.95F, 0.75F, 0.85F}, 8, 5, 0.15F, 7);
    rock.mesh.AddSphere({0.75F, 0.3F, 0.35F}, {0.45F, 0.35F, 0.4F}, 7, 4, 0.18F, 8);
    rock.mesh.SetMaterial(rock.AddMaterial({"Moss", 0.35F, 0.7F, 0.25F}));
    // A flattened ellipsoid set into the rock near its top, so only a cap of moss shows.
    rock.mesh.AddSphere({-0.1F, 1.2F, -0.05F}, {0.55F, 0.12F, 0.5F}, 7, 3, 0.1F, 9);
    return rock;
}

ModelDescription PropArt::TreePine()
{
    ModelDescription tree = Named("TreePine");
    tree.mesh.SetMaterial(tree.AddMaterial({"Bark", 0.45F, 0.27F, 0.12F}));
    tree.mesh.AddPrism({0.0F, 0.0F, 0.0F}, 0.16F, 0.12F, 0.8F, 6);
    tree.mesh.SetMaterial(tree.AddMaterial({"Needles", 0.1F, 0.55F, 0.3F}));
    // The cones span y = 0.6 to 1.9, 1.3 to 2.4 and 1.95 to 2.9. Each starts below the tip of the
    // one beneath it and is wider there, which makes the stepped skirts. The first also hides the
    // trunk's end at 0.8.
    tree.mesh.AddPrism({0.0F, 0.6F, 0.0F}, 0.95F, 0.0F, 1.3F, 7);
    tree.mesh.AddPrism({0.0F, 1.3F, 0.0F}, 0.75F, 0.0F, 1.1F, 7);
    tree.mesh.AddPrism({0.0F, 1.95F, 0.0F}, 0.5F, 0.0F, 0.95F, 7);
    return tree;
}

ModelDescription PropArt::TreeRound()
{
    ModelDescription tree = Named("TreeRound");
    tree.mesh.SetMaterial(tree.AddMaterial({"Bark", 0.5F, 0.3F, 0.14F}));
    tree.mesh.AddPrism({0.0F, 0.0F, 0.0F}, 0.2F, 0.14F, 1.3F, 6);
    // A branch leaning 40 degrees towards +x, from inside the trunk towards the smaller ball of
    // leaves.
    tree.mesh.AddBox({0.2F, 1.05F, 0.0F}, {0.08F, 0.4F, 0.08F}, Quat::Euler(0.0F, 0.0F, -40.0F));
    tree.mesh.SetMaterial(tree.AddMaterial({"Leaves", 0.35F, 0.82F, 0.2F}));
    tree.mesh.AddSphere({0.0F, 1.9F, 0.0F}, {0.9F, 0.8F, 0.9F}, 8, 5, 0.1F, 21);
    tree.mesh.AddSphere({0.55F, 1.5F, 0.2F}, {0.5F, 0.45F, 0.5F}, 7, 4, 0.1F, 22);
    tree.mesh.SetMaterial(tree.AddMaterial({"Fruit", 1.0F, 0.2F, 0.25F}));
    const std::array<Vec3, 3> fruit = {{{-0.5F, 1.7F, 0.62F}, {0.3F, 2.2F, 0.72F}, {0.85F, 1.45F, 0.55F}}};
    for (const Vec3& at : fruit)
        tree.mesh.AddSphere(at, {0.09F, 0.09F, 0.09F}, 6, 4);
    return tree;
}

ModelDescription PropArt::Portal()
{
    ModelDescription portal = Named("Portal");
    MeshBuilder& mesh = portal.mesh;
    mesh.SetMaterial(portal.AddMaterial({"Plinth", 0.42F, 0.4F, 0.5F}));
    mesh.AddPrism({0.0F, 0.0F, 0.0F}, 1.3F, 1.2F, 0.22F, 8);
    for (const float side : {1.0F, -1.0F})
        mesh.AddBox({1.25F * side, 0.6F, 0.0F}, {0.3F, 0.8F, 0.3F});
    // The standing ring faces +z: the y axis of the torus turned onto z.
    mesh.SetMaterial(portal.AddMaterial({"Ring", 0.62F, 0.2F, 1.0F}));
    mesh.AddTorus({0.0F, 1.45F, 0.0F}, 1.05F, 0.16F, 16, 6, Quat::Euler(90.0F, 0.0F, 0.0F));
    mesh.SetMaterial(portal.AddMaterial({"Runes", 1.0F, 0.9F, 0.3F, 1.0F, true}));
    for (int i = 0; i < 6; ++i)
    {
        // The same turn places the rune and tilts it, so it stays square to the ring. The first is
        // at the top, at y = 2.5; the next, 60 degrees on, is at about x = -0.91, y = 1.98.
        const Quat turn = Quat::Euler(0.0F, 0.0F, 60.0F * static_cast<float>(i));
        const Vec3 at = Vec3{0.0F, 1.45F, 0.0F} + turn.Rotate({0.0F, 1.05F, 0.0F});
        // At 0.36 deep against the tube's 0.32, each rune shows 0.02 in front of the ring and
        // behind it.
        mesh.AddBox(at, {0.1F, 0.1F, 0.36F}, turn);
    }
    mesh.SetMaterial(portal.AddMaterial({"Veil", 0.35F, 0.85F, 1.0F, 0.7F, true, true}));
    // The turn lays the prism's height along z, so the disc spans z = -0.02 to 0.02. Its radius of
    // 0.92 goes past the ring's inner 0.89, and its 16 sides line up with the ring's 16 segments,
    // so no gap shows at the rim.
    mesh.AddPrism({0.0F, 1.45F, -0.02F}, 0.92F, 0.92F, 0.04F, 16, Quat::Euler(90.0F, 0.0F, 0.0F));
    return portal;
}

} // namespace Artgen
