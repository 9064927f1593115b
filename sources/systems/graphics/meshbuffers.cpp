/*
 * Creates, fills and deletes the GL objects a mesh is drawn from. AdhocInit makes a vertex array
 * with a vertex buffer and an index buffer, and UploadMesh fills both and describes the vertex
 * layout while that array is bound. SetupFbo adds two per-instance buffers to the same vertex
 * array, behind the mesh's own attributes at locations 0 to 5, so AdhocInit has to run before it.
 * The GL calls need a current context.
 */
#include "systems/graphics/mesh.h"
#include "systems/graphics/model.h"

#include <GL/glew.h>

#include <cstdint>

namespace
{
// The six vertex inputs every model vertex shader declares at these locations.
void DescribeVertexAttributes()
{
    constexpr GLsizei stride = sizeof(Vertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, normal)));
    // Three components from the texture coordinates; the shaders read two.
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, texCoords)));
    // Bone ids reach the shaders as integers.
    glEnableVertexAttribArray(3);
    glVertexAttribIPointer(3, 4, GL_INT, stride, reinterpret_cast<void*>(offsetof(Vertex, m_boneId)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, m_weight)));
    glEnableVertexAttribArray(5);
    glVertexAttribPointer(5, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, tangent)));
    for (GLuint location = 0; location <= 5; ++location)
        glVertexAttribDivisor(location, 0);
}

// The caller must have bound the mesh's vertex array: the attribute layout and the index buffer
// binding are recorded in whichever array is bound.
void UploadMesh(const Mesh& mesh)
{
    glBindBuffer(GL_ARRAY_BUFFER, mesh.m_vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.m_vertices.size() * sizeof(Vertex)),
                 mesh.m_vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.m_ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.m_indices.size() * sizeof(unsigned int)),
                 mesh.m_indices.data(), GL_STATIC_DRAW);
    DescribeVertexAttributes();
}
} // namespace

void Mesh::AdhocInit()
{
    glGenVertexArrays(1, &m_vao);
    glGenBuffers(1, &m_vbo);
    glGenBuffers(1, &m_ebo);
    glBindVertexArray(m_vao);
    // A mesh without vertices or indices keeps its empty objects and draws nothing.
    if (!m_vertices.empty() && !m_indices.empty())
        UploadMesh(*this);
    glBindVertexArray(0);
}

void Mesh::MeshClearBuffer()
{
    // Names of 0 were never made (no GL context, or no AdhocInit yet).
    if (m_vbo)
        glDeleteBuffers(1, &m_vbo);
    if (m_ebo)
        glDeleteBuffers(1, &m_ebo);
    if (m_vao)
        glDeleteVertexArrays(1, &m_vao);
    m_textures.clear();
}

void MeshInstanceBuffer::SetupFbo(const Mesh& mesh)
{
    if (fbo && !fbo2)
        return;
    glBindVertexArray(mesh.m_vao);
    glGenBuffers(1, &fbo);
    glGenBuffers(1, &fbo2);
    UploadMesh(mesh);

    // An attribute pointer takes the buffer bound at the time of its call, and UploadMesh left the
    // vertex buffer bound.
    glBindBuffer(GL_ARRAY_BUFFER, fbo);
    // Room for 70 instances of sixteen floats, 70 * 64 = 4480 bytes, reserved without contents.
    glBufferData(GL_ARRAY_BUFFER, 70 * 64, nullptr, GL_DYNAMIC_DRAW);
    for (GLuint column = 0; column < 4; ++column)
    {
        glEnableVertexAttribArray(6 + column);
        // An attribute holds at most four floats, so a 4x4 matrix takes four locations: column 2
        // goes to location 8 at byte 32.
        glVertexAttribPointer(6 + column, 4, GL_FLOAT, GL_FALSE, 64,
                              reinterpret_cast<void*>(static_cast<std::uintptr_t>(16 * column)));
        glVertexAttribDivisor(6 + column, 1);
    }
    glBindBuffer(GL_ARRAY_BUFFER, fbo2);
    // Room for 70 instances of nine floats, 70 * 36 = 2520 bytes, read as three attributes: column
    // 2 goes to location 12 at byte 24.
    glBufferData(GL_ARRAY_BUFFER, 70 * 36, nullptr, GL_DYNAMIC_DRAW);
    for (GLuint column = 0; column < 3; ++column)
    {
        glEnableVertexAttribArray(10 + column);
        glVertexAttribPointer(10 + column, 3, GL_FLOAT, GL_FALSE, 36,
                              reinterpret_cast<void*>(static_cast<std::uintptr_t>(12 * column)));
        glVertexAttribDivisor(10 + column, 1);
    }
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindVertexArray(0);
}

void Model::DeleteThumbnail()
{
    if (m_metaId != 0)
    {
        glDeleteTextures(1, &m_metaId);
        // A second call then finds 0 and does nothing.
        m_metaId = 0;
    }
}
