// A module with one export, loaded by the DllLoad tests.

extern "C" int VelmorTestModuleAnswer() {
    return 42;
}
