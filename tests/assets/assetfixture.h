/*
 * Supplies two asset classes and the fixture that registers them: CountingAsset writes its hooks
 * to a shared log and fails its loads on demand, while OtherAsset loads without a trace. The log
 * and loadResult outlive a test, so AssetTest::SetUp resets both.
 */
#pragma once

#include "scene/levelfixture.h"
#include "systems/engines/assetengine.h"
#include "vesperengines/asset.h"

#include <string>
#include <vector>

namespace assettest
{
// Every hook of a test asset, as "Hook:path".
inline std::vector<std::string>& AssetLog()
{
    static std::vector<std::string> log;
    return log;
}

// An asset whose loads succeed while loadResult is set.
class CountingAsset : public Asset
{
public:
    static inline bool loadResult = true;
    int loads = 0;

    // Reaches SetFullFilePath directly, without going through AssetEngine::Rename.
    void SetPath(const std::string& path) { SetFullFilePath(path); }

private:
    bool OnLoad() override
    {
        // Counted before the result is known, so a load that fails adds one as well.
        ++loads;
        AssetLog().push_back("OnLoad:" + GetFilePath());
        return loadResult;
    }
    void OnUnload() override { AssetLog().push_back("OnUnload:" + GetFilePath()); }
    void AfterFilePathChanged() override { AssetLog().push_back("AfterFilePathChanged:" + GetFilePath()); }

    // Tests use this exact string as the key into assetMaps and the memory tracker's typeRecords.
    VESPER_ALLOCATION_FAMILY(CountingAsset, "class CountingAsset");
};

class OtherAsset : public Asset
{
    bool OnLoad() override { return true; }
    void OnUnload() override {}

    VESPER_ALLOCATION_FAMILY(OtherAsset, "class OtherAsset");
};

class AssetTest : public scenetest::LevelTest
{
protected:
    void SetUp() override
    {
        LevelTest::SetUp();
        AssetLog().clear();
        CountingAsset::loadResult = true;
        RegisterTestClass<CountingAsset, Asset>();
        RegisterTestClass<OtherAsset, Asset>();
    }
};
} // namespace assettest
