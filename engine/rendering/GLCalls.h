#pragma once
// The GL call layer: every OpenGL ES 2.0 entry point the engine calls, as a swappable function
// pointer, so that tests can observe (count, log) the GL calls the engine makes.
//
// How to use it:
// - Engine code calls GL through `engine::gl`: `gl::glUseProgram(program)`, never the global
//   `::glUseProgram`, which would bypass what tests observe. The names are GL's own.
// - While the host's context lives, each core pointer is the library's entry point, so calling
//   through it costs what a call into the shared GL library costs anyway (one indirect jump);
//   nothing is added in release.
// - Without a context (before the host makes one, after it is gone) every pointer, core and
//   extension, is a stub that does nothing and returns zero. Objects released then (a texture
//   freed by the autorelease pool at exit) free only their memory, and no call reaches a driver
//   that has no context or is unloaded.
// - The extension entry points (vertex array objects, buffer mapping) are filled by the host when
//   it creates a context (engine/rendering/GLExtensions.h); call them only when the configuration
//   reports the capability.
// - Wrap a call in EN_GL_CHECK (engine/rendering/GLCheck.h) to have debug builds log its errors.
// - A test swaps any pointer for a wrapper and puts it back afterwards; tests/support/GLCallLog.h
//   does so for all of them. Main thread only, like GL itself.

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

// X(name, pointer type) for each OpenGL ES 2.0 core function.
#define EN_GL_CORE_FUNCTIONS(X) \
    X(glActiveTexture, PFNGLACTIVETEXTUREPROC) \
    X(glAttachShader, PFNGLATTACHSHADERPROC) \
    X(glBindAttribLocation, PFNGLBINDATTRIBLOCATIONPROC) \
    X(glBindBuffer, PFNGLBINDBUFFERPROC) \
    X(glBindFramebuffer, PFNGLBINDFRAMEBUFFERPROC) \
    X(glBindRenderbuffer, PFNGLBINDRENDERBUFFERPROC) \
    X(glBindTexture, PFNGLBINDTEXTUREPROC) \
    X(glBlendColor, PFNGLBLENDCOLORPROC) \
    X(glBlendEquation, PFNGLBLENDEQUATIONPROC) \
    X(glBlendEquationSeparate, PFNGLBLENDEQUATIONSEPARATEPROC) \
    X(glBlendFunc, PFNGLBLENDFUNCPROC) \
    X(glBlendFuncSeparate, PFNGLBLENDFUNCSEPARATEPROC) \
    X(glBufferData, PFNGLBUFFERDATAPROC) \
    X(glBufferSubData, PFNGLBUFFERSUBDATAPROC) \
    X(glCheckFramebufferStatus, PFNGLCHECKFRAMEBUFFERSTATUSPROC) \
    X(glClear, PFNGLCLEARPROC) \
    X(glClearColor, PFNGLCLEARCOLORPROC) \
    X(glClearDepthf, PFNGLCLEARDEPTHFPROC) \
    X(glClearStencil, PFNGLCLEARSTENCILPROC) \
    X(glColorMask, PFNGLCOLORMASKPROC) \
    X(glCompileShader, PFNGLCOMPILESHADERPROC) \
    X(glCompressedTexImage2D, PFNGLCOMPRESSEDTEXIMAGE2DPROC) \
    X(glCompressedTexSubImage2D, PFNGLCOMPRESSEDTEXSUBIMAGE2DPROC) \
    X(glCopyTexImage2D, PFNGLCOPYTEXIMAGE2DPROC) \
    X(glCopyTexSubImage2D, PFNGLCOPYTEXSUBIMAGE2DPROC) \
    X(glCreateProgram, PFNGLCREATEPROGRAMPROC) \
    X(glCreateShader, PFNGLCREATESHADERPROC) \
    X(glCullFace, PFNGLCULLFACEPROC) \
    X(glDeleteBuffers, PFNGLDELETEBUFFERSPROC) \
    X(glDeleteFramebuffers, PFNGLDELETEFRAMEBUFFERSPROC) \
    X(glDeleteProgram, PFNGLDELETEPROGRAMPROC) \
    X(glDeleteRenderbuffers, PFNGLDELETERENDERBUFFERSPROC) \
    X(glDeleteShader, PFNGLDELETESHADERPROC) \
    X(glDeleteTextures, PFNGLDELETETEXTURESPROC) \
    X(glDepthFunc, PFNGLDEPTHFUNCPROC) \
    X(glDepthMask, PFNGLDEPTHMASKPROC) \
    X(glDepthRangef, PFNGLDEPTHRANGEFPROC) \
    X(glDetachShader, PFNGLDETACHSHADERPROC) \
    X(glDisable, PFNGLDISABLEPROC) \
    X(glDisableVertexAttribArray, PFNGLDISABLEVERTEXATTRIBARRAYPROC) \
    X(glDrawArrays, PFNGLDRAWARRAYSPROC) \
    X(glDrawElements, PFNGLDRAWELEMENTSPROC) \
    X(glEnable, PFNGLENABLEPROC) \
    X(glEnableVertexAttribArray, PFNGLENABLEVERTEXATTRIBARRAYPROC) \
    X(glFinish, PFNGLFINISHPROC) \
    X(glFlush, PFNGLFLUSHPROC) \
    X(glFramebufferRenderbuffer, PFNGLFRAMEBUFFERRENDERBUFFERPROC) \
    X(glFramebufferTexture2D, PFNGLFRAMEBUFFERTEXTURE2DPROC) \
    X(glFrontFace, PFNGLFRONTFACEPROC) \
    X(glGenBuffers, PFNGLGENBUFFERSPROC) \
    X(glGenerateMipmap, PFNGLGENERATEMIPMAPPROC) \
    X(glGenFramebuffers, PFNGLGENFRAMEBUFFERSPROC) \
    X(glGenRenderbuffers, PFNGLGENRENDERBUFFERSPROC) \
    X(glGenTextures, PFNGLGENTEXTURESPROC) \
    X(glGetActiveAttrib, PFNGLGETACTIVEATTRIBPROC) \
    X(glGetActiveUniform, PFNGLGETACTIVEUNIFORMPROC) \
    X(glGetAttachedShaders, PFNGLGETATTACHEDSHADERSPROC) \
    X(glGetAttribLocation, PFNGLGETATTRIBLOCATIONPROC) \
    X(glGetBooleanv, PFNGLGETBOOLEANVPROC) \
    X(glGetBufferParameteriv, PFNGLGETBUFFERPARAMETERIVPROC) \
    X(glGetError, PFNGLGETERRORPROC) \
    X(glGetFloatv, PFNGLGETFLOATVPROC) \
    X(glGetFramebufferAttachmentParameteriv, PFNGLGETFRAMEBUFFERATTACHMENTPARAMETERIVPROC) \
    X(glGetIntegerv, PFNGLGETINTEGERVPROC) \
    X(glGetProgramiv, PFNGLGETPROGRAMIVPROC) \
    X(glGetProgramInfoLog, PFNGLGETPROGRAMINFOLOGPROC) \
    X(glGetRenderbufferParameteriv, PFNGLGETRENDERBUFFERPARAMETERIVPROC) \
    X(glGetShaderiv, PFNGLGETSHADERIVPROC) \
    X(glGetShaderInfoLog, PFNGLGETSHADERINFOLOGPROC) \
    X(glGetShaderPrecisionFormat, PFNGLGETSHADERPRECISIONFORMATPROC) \
    X(glGetShaderSource, PFNGLGETSHADERSOURCEPROC) \
    X(glGetString, PFNGLGETSTRINGPROC) \
    X(glGetTexParameterfv, PFNGLGETTEXPARAMETERFVPROC) \
    X(glGetTexParameteriv, PFNGLGETTEXPARAMETERIVPROC) \
    X(glGetUniformfv, PFNGLGETUNIFORMFVPROC) \
    X(glGetUniformiv, PFNGLGETUNIFORMIVPROC) \
    X(glGetUniformLocation, PFNGLGETUNIFORMLOCATIONPROC) \
    X(glGetVertexAttribfv, PFNGLGETVERTEXATTRIBFVPROC) \
    X(glGetVertexAttribiv, PFNGLGETVERTEXATTRIBIVPROC) \
    X(glGetVertexAttribPointerv, PFNGLGETVERTEXATTRIBPOINTERVPROC) \
    X(glHint, PFNGLHINTPROC) \
    X(glIsBuffer, PFNGLISBUFFERPROC) \
    X(glIsEnabled, PFNGLISENABLEDPROC) \
    X(glIsFramebuffer, PFNGLISFRAMEBUFFERPROC) \
    X(glIsProgram, PFNGLISPROGRAMPROC) \
    X(glIsRenderbuffer, PFNGLISRENDERBUFFERPROC) \
    X(glIsShader, PFNGLISSHADERPROC) \
    X(glIsTexture, PFNGLISTEXTUREPROC) \
    X(glLineWidth, PFNGLLINEWIDTHPROC) \
    X(glLinkProgram, PFNGLLINKPROGRAMPROC) \
    X(glPixelStorei, PFNGLPIXELSTOREIPROC) \
    X(glPolygonOffset, PFNGLPOLYGONOFFSETPROC) \
    X(glReadPixels, PFNGLREADPIXELSPROC) \
    X(glReleaseShaderCompiler, PFNGLRELEASESHADERCOMPILERPROC) \
    X(glRenderbufferStorage, PFNGLRENDERBUFFERSTORAGEPROC) \
    X(glSampleCoverage, PFNGLSAMPLECOVERAGEPROC) \
    X(glScissor, PFNGLSCISSORPROC) \
    X(glShaderBinary, PFNGLSHADERBINARYPROC) \
    X(glShaderSource, PFNGLSHADERSOURCEPROC) \
    X(glStencilFunc, PFNGLSTENCILFUNCPROC) \
    X(glStencilFuncSeparate, PFNGLSTENCILFUNCSEPARATEPROC) \
    X(glStencilMask, PFNGLSTENCILMASKPROC) \
    X(glStencilMaskSeparate, PFNGLSTENCILMASKSEPARATEPROC) \
    X(glStencilOp, PFNGLSTENCILOPPROC) \
    X(glStencilOpSeparate, PFNGLSTENCILOPSEPARATEPROC) \
    X(glTexImage2D, PFNGLTEXIMAGE2DPROC) \
    X(glTexParameterf, PFNGLTEXPARAMETERFPROC) \
    X(glTexParameterfv, PFNGLTEXPARAMETERFVPROC) \
    X(glTexParameteri, PFNGLTEXPARAMETERIPROC) \
    X(glTexParameteriv, PFNGLTEXPARAMETERIVPROC) \
    X(glTexSubImage2D, PFNGLTEXSUBIMAGE2DPROC) \
    X(glUniform1f, PFNGLUNIFORM1FPROC) \
    X(glUniform1fv, PFNGLUNIFORM1FVPROC) \
    X(glUniform1i, PFNGLUNIFORM1IPROC) \
    X(glUniform1iv, PFNGLUNIFORM1IVPROC) \
    X(glUniform2f, PFNGLUNIFORM2FPROC) \
    X(glUniform2fv, PFNGLUNIFORM2FVPROC) \
    X(glUniform2i, PFNGLUNIFORM2IPROC) \
    X(glUniform2iv, PFNGLUNIFORM2IVPROC) \
    X(glUniform3f, PFNGLUNIFORM3FPROC) \
    X(glUniform3fv, PFNGLUNIFORM3FVPROC) \
    X(glUniform3i, PFNGLUNIFORM3IPROC) \
    X(glUniform3iv, PFNGLUNIFORM3IVPROC) \
    X(glUniform4f, PFNGLUNIFORM4FPROC) \
    X(glUniform4fv, PFNGLUNIFORM4FVPROC) \
    X(glUniform4i, PFNGLUNIFORM4IPROC) \
    X(glUniform4iv, PFNGLUNIFORM4IVPROC) \
    X(glUniformMatrix2fv, PFNGLUNIFORMMATRIX2FVPROC) \
    X(glUniformMatrix3fv, PFNGLUNIFORMMATRIX3FVPROC) \
    X(glUniformMatrix4fv, PFNGLUNIFORMMATRIX4FVPROC) \
    X(glUseProgram, PFNGLUSEPROGRAMPROC) \
    X(glValidateProgram, PFNGLVALIDATEPROGRAMPROC) \
    X(glVertexAttrib1f, PFNGLVERTEXATTRIB1FPROC) \
    X(glVertexAttrib1fv, PFNGLVERTEXATTRIB1FVPROC) \
    X(glVertexAttrib2f, PFNGLVERTEXATTRIB2FPROC) \
    X(glVertexAttrib2fv, PFNGLVERTEXATTRIB2FVPROC) \
    X(glVertexAttrib3f, PFNGLVERTEXATTRIB3FPROC) \
    X(glVertexAttrib3fv, PFNGLVERTEXATTRIB3FVPROC) \
    X(glVertexAttrib4f, PFNGLVERTEXATTRIB4FPROC) \
    X(glVertexAttrib4fv, PFNGLVERTEXATTRIB4FVPROC) \
    X(glVertexAttribPointer, PFNGLVERTEXATTRIBPOINTERPROC) \
    X(glViewport, PFNGLVIEWPORTPROC)

// X(name, pointer type) for each extension function the engine uses; null until loaded.
#define EN_GL_EXTENSION_FUNCTIONS(X) \
    X(glGenVertexArraysOES, PFNGLGENVERTEXARRAYSOESPROC) \
    X(glBindVertexArrayOES, PFNGLBINDVERTEXARRAYOESPROC) \
    X(glDeleteVertexArraysOES, PFNGLDELETEVERTEXARRAYSOESPROC) \
    X(glMapBufferOES, PFNGLMAPBUFFEROESPROC) \
    X(glUnmapBufferOES, PFNGLUNMAPBUFFEROESPROC)

namespace engine::gl {

#define EN_GL_DECLARE_FUNCTION(name, type) extern type name;
EN_GL_CORE_FUNCTIONS(EN_GL_DECLARE_FUNCTION)
EN_GL_EXTENSION_FUNCTIONS(EN_GL_DECLARE_FUNCTION)
#undef EN_GL_DECLARE_FUNCTION

/// The host calls this once its new context is current: the core entry points become GL's own
/// (the extension ones are loaded next, by `loadGLExtensions`).
void attachContext();
/// The host calls this before its context goes: every entry point becomes the stub.
void detachContext();
/// Between `attachContext` and `detachContext`.
bool hasContext();

} // namespace engine::gl
