-- "externo" reads the directory; nobody else but the owner may create objects in it.
REVOKE CREATE ON SCHEMA public FROM PUBLIC;

DO $grants$
BEGIN
    EXECUTE format('GRANT CONNECT ON DATABASE %I TO externo', current_database());
END
$grants$;

GRANT USAGE ON SCHEMA dbo, public TO externo;
GRANT SELECT ON ALL TABLES IN SCHEMA dbo TO externo;
GRANT SELECT ON ALL TABLES IN SCHEMA public TO externo;
GRANT EXECUTE ON FUNCTION dbo.sp_seleciona_funcionario(integer, text),
                          public.sp_seleciona_funcionario(integer, text) TO externo;
