#version 430 core
void main() {}
~#version 430 core
out vec4 c;
void main() { c = vec4(1.0); }
