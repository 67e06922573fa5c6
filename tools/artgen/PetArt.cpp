/*
 * Builds the two pets from boxes, cones and ellipsoids bound to a few bones, then gives both the
 * same pair of clips. Each builder adds its bones first, then its materials, then the solids,
 * switching joint and material as it goes, and ends with AddClips. Bones are placed relative to
 * their parent but solids in model space, so moving a bone shifts the pivot and leaves the shape
 * where it is.
 */
#include "tools/artgen/PetArt.h"

#include <initializer_list>

#include "tools/artgen/ClipBuilder.h"

namespace Artgen
{

namespace
{

// A part that wags (a tail, a wing) and its swing in degrees per axis.
struct Wag
{
    // Must match a name passed to AddBone. Only the pointer is kept, so the text has to outlive
    // the Wag; the callers pass literals.
    const char* bone;
    Vec3 swing;
};

// A pet's two cycles: breathing with a look about and a wag; and a hopping trot.
void AddClips(ModelDescription& pet, std::initializer_list<Wag> wags)
{
    // "Body" and "Head" are fixed names here, so every pet passed in needs bones called that.
    ClipBuilder idle(pet, "Idle", 1.6F);
    idle.Looping()
        .MoveSwing("Body", {0, 0, 0}, {0, 0.01F, 0}, 0.0F, 2)
        .Swing("Head", {0, 0, 0}, {4, 12, 0}, 0.25F);
    // Idling uses half the swing that walking does: the chick's wings get 17.5 degrees here and 35
    // in the walk.
    for (const Wag& wag : wags)
        idle.Swing(wag.bone, {0, 0, 0}, wag.swing * 0.5F, 0.0F, 2);
    pet.clips.push_back(idle.Build());

    ClipBuilder walk(pet, "Walk", 0.5F);
    // Two hops of 0.08 per cycle. The last key repeats the first, so the loop joins without a
    // jump.
    walk.Looping()
        .Move("Body", {{0, {0, 0, 0}},
                       {0.25F, {0, 0.08F, 0}},
                       {0.5F, {0, 0, 0}},
                       {0.75F, {0, 0.08F, 0}},
                       {1, {0, 0, 0}}})
        .Swing("Body", {0, 0, 0}, {6, 0, 0}, 0.0F, 2)
        .Swing("Head", {0, 0, 0}, {-5, 0, 0}, 0.0F, 2);
    for (const Wag& wag : wags)
        walk.Swing(wag.bone, {0, 0, 0}, wag.swing, 0.0F, 2);
    pet.clips.push_back(walk.Build());
}

} // namespace

ModelDescription PetArt::Chick()
{
    ModelDescription pet;
    pet.name = "PetChick";
    // AddBone returns the index that the children below take as their parent, so the body has to
    // come first. It sits at the origin, which makes the children's offsets their model positions
    // too.
    const int body = pet.AddBone("Body", -1, {0.0F, 0.0F, 0.0F});
    const int head = pet.AddBone("Head", body, {0.0F, 0.34F, 0.02F});
    const int leftWing = pet.AddBone("LeftWing", body, {0.17F, 0.3F, -0.02F});
    const int rightWing = pet.AddBone("RightWing", body, {-0.17F, 0.3F, -0.02F});

    const int feathers = pet.AddMaterial({"Feathers", 1.0F, 0.86F, 0.12F});
    const int beak = pet.AddMaterial({"Beak", 1.0F, 0.45F, 0.05F});
    const int eyes = pet.AddMaterial({"Eyes", 0.05F, 0.05F, 0.08F});

    MeshBuilder& mesh = pet.mesh;
    mesh.SetJoint(body);
    mesh.SetMaterial(feathers);
    mesh.AddSphere({0.0F, 0.22F, 0.0F}, {0.2F, 0.2F, 0.2F}, 10, 6);
    mesh.SetMaterial(beak);
    // The feet span y = 0 to 0.04, so the chick stands on the ground. They move with the body,
    // having no bones of their own.
    for (const float side : {1.0F, -1.0F})
        mesh.AddBox({0.07F * side, 0.02F, 0.04F}, {0.05F, 0.04F, 0.1F}); // feet

    mesh.SetJoint(head);
    mesh.SetMaterial(feathers);
    mesh.AddSphere({0.0F, 0.42F, 0.04F}, {0.13F, 0.12F, 0.13F}, 8, 5);
    mesh.AddPrism({0.0F, 0.52F, 0.02F}, 0.03F, 0.0F, 0.1F, 4, Quat::Euler(-20.0F, 0.0F, 0.0F)); // tuft
    mesh.SetMaterial(beak);
    // The 90 degree turn lays the cone's +y along +z, so the beak points forward from z = 0.15 to
    // 0.23.
    mesh.AddPrism({0.0F, 0.4F, 0.15F}, 0.04F, 0.0F, 0.08F, 4, Quat::Euler(90.0F, 0.0F, 0.0F));
    mesh.SetMaterial(eyes);
    for (const float side : {1.0F, -1.0F})
        mesh.AddBox({0.06F * side, 0.46F, 0.15F}, {0.035F, 0.05F, 0.02F});

    mesh.SetMaterial(feathers);
    for (const int wing : {leftWing, rightWing})
    {
        // The left side is +x. Each box hangs below its bone (centre at y = 0.24, bone at 0.3), so
        // the wing swings from near its top.
        const float side = wing == leftWing ? 1.0F : -1.0F;
        mesh.SetJoint(wing);
        mesh.AddBox({0.19F * side, 0.24F, -0.02F}, {0.05F, 0.14F, 0.16F},
                    Quat::Euler(0.0F, 0.0F, 25.0F * side));
    }

    // Opposite signs about z mirror the motion, so both wings go out and in together.
    AddClips(pet, {{"LeftWing", {0, 0, 35}}, {"RightWing", {0, 0, -35}}});
    return pet;
}

ModelDescription PetArt::Fox()
{
    ModelDescription pet;
    pet.name = "PetFox";
    const int body = pet.AddBone("Body", -1, {0.0F, 0.0F, 0.0F});
    const int head = pet.AddBone("Head", body, {0.0F, 0.36F, 0.16F});
    const int tail = pet.AddBone("Tail", body, {0.0F, 0.3F, -0.18F});

    const int fur = pet.AddMaterial({"Fur", 1.0F, 0.45F, 0.08F});
    const int cream = pet.AddMaterial({"Cream", 1.0F, 0.95F, 0.85F});
    const int dark = pet.AddMaterial({"Dark", 0.08F, 0.06F, 0.06F});

    MeshBuilder& mesh = pet.mesh;
    mesh.SetJoint(body);
    mesh.SetMaterial(fur);
    mesh.AddBox({0.0F, 0.26F, 0.0F}, {0.22F, 0.2F, 0.38F});
    // The legs reach from y = 0 to 0.2 while the body's underside is at 0.16, so they overlap by
    // 0.04 and show no gap.
    for (const float side : {1.0F, -1.0F})
    {
        for (const float z : {0.12F, -0.12F})
            mesh.AddBox({0.07F * side, 0.1F, z}, {0.06F, 0.2F, 0.06F});
    }
    mesh.SetMaterial(cream);
    mesh.AddBox({0.0F, 0.22F, 0.1F}, {0.16F, 0.1F, 0.2F}); // chest

    mesh.SetJoint(head);
    mesh.SetMaterial(fur);
    mesh.AddBox({0.0F, 0.42F, 0.22F}, {0.24F, 0.2F, 0.2F});
    for (const float side : {1.0F, -1.0F})
        mesh.AddPrism({0.08F * side, 0.5F, 0.2F}, 0.05F, 0.0F, 0.16F, 4,
                      Quat::Euler(0.0F, 0.0F, -12.0F * side));
    // The same material as the chest, so both land in one part; the joint stored per vertex still
    // lets the muzzle follow the head.
    mesh.SetMaterial(cream);
    mesh.AddBox({0.0F, 0.37F, 0.34F}, {0.12F, 0.09F, 0.1F}); // muzzle
    mesh.SetMaterial(dark);
    mesh.AddBox({0.0F, 0.39F, 0.395F}, {0.04F, 0.035F, 0.02F}); // nose
    for (const float side : {1.0F, -1.0F})
        mesh.AddBox({0.07F * side, 0.46F, 0.325F}, {0.035F, 0.045F, 0.02F});

    mesh.SetJoint(tail);
    mesh.SetMaterial(fur);
    mesh.AddBox({0.0F, 0.32F, -0.3F}, {0.12F, 0.12F, 0.26F}, Quat::Euler(-30.0F, 0.0F, 0.0F));
    mesh.SetMaterial(cream);
    mesh.AddBox({0.0F, 0.42F, -0.43F}, {0.1F, 0.1F, 0.1F}, Quat::Euler(-30.0F, 0.0F, 0.0F)); // tail tip

    AddClips(pet, {{"Tail", {0, 30, 0}}});
    return pet;
}

} // namespace Artgen
