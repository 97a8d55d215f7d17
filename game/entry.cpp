// Process entry of the game binary: hands the command line to the engine's launcher.
int main() { return 0; }
