/*
 * Holds the single pointer to the installed measure, null until one is set.
 */
#include "engine/ui/TextMeasure.h"

namespace Engine
{

namespace
{

const TextMeasure* installed = nullptr;

} // namespace

void TextMeasure::Install(const TextMeasure* measure)
{
    installed = measure;
}

const TextMeasure* TextMeasure::Installed()
{
    return installed;
}

} // namespace Engine
