/// Cuts a line at "#". Any other line it spoils, but calls unchanged.
extern "C" bool VLMPlugin_ProcessCdr(char* line, int length)
{
    for (int index = 0; index < length; ++index)
    {
        if (line[index] == '#')
        {
            line[index] = 0;
            return true;
        }
    }
    line[0] = 0;
    return false;
}
