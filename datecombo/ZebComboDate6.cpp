// Library frame of the date-entry control; the control joins it.
extern "C" int ZebComboDate6Loaded()
{
    return 1;
}
