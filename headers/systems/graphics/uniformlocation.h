#pragma once

class Shader;

// A uniform's location by name, looked up once for the program it is asked of and again only for
// another program or after the renderer was made anew, so a draw made every frame does not search
// the program's names every frame.
class UniformLocation
{
public:
    explicit UniformLocation(const char* name) : name(name) {}
    int In(const Shader& shader);

private:
    const char* name;
    unsigned int program = 0;
    unsigned int generation = ~0u;
    int location = -1;
};
