// Library frame of TavCommon; the exported functions join it module by module.
extern "C" int TavCommonLoaded()
{
    return 1;
}
