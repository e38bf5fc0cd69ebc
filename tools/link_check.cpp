// The program of a layer's link check (CMakeLists.txt, vesk_layer): it does nothing; linking
// it with every object of the layer's library and only the libraries below is the check.
int main() { return 0; }
