-- What both synthetic databases share, loaded before each generator: the synthetic names and
-- the sectors synthetic employees are spread over, so that the application database and the
-- personnel directory agree on every synthetic employee.

-- Synthetic person name number i (deterministic).
CREATE OR REPLACE FUNCTION public.orvel_nome_sintetico(i bigint) RETURNS text
    LANGUAGE sql IMMUTABLE PARALLEL SAFE
    AS $$
    SELECT (ARRAY['Ana','João','Maria','José','Antônio','Francisca','Luiz','Adriana','Carlos','Juliana',
                  'Paulo','Márcia','Pedro','Aline','Lucas','Sônia','Marcos','Patrícia','Rafael','Cláudia',
                  'Gabriel','Fernanda','Mateus','Letícia','Sebastião','Luzia','Raimundo','Benedita',
                  'Geraldo','Conceição','Otávio','Inês','Vinícius','Débora','Thiago','Lúcia','André',
                  'Mônica','Fábio','Vânia','Édson','Rosângela','Júlio','Tânia','Márcio','Helena','Sérgio',
                  'Cecília','Rogério','Simone','Davi','Beatriz','Caio','Renata','Ícaro','Denise','Túlio',
                  'Joana','Ângelo','Célia'])[1 + i % 60]
        || ' ' ||
           (ARRAY['da Silva','dos Santos','de Oliveira','de Souza','Rodrigues','Ferreira','Alves',
                  'Pereira','Lima','Gomes','Ribeiro','Carvalho','Araújo','Martins','Rocha','Barbosa',
                  'Lopes','Gonçalves','Mendes','Cardoso','Teixeira','Correia','Moraes','Nogueira',
                  'Magalhães','Conceição','Brandão','Simões','Queiroz','Guimarães','Fonseca','Peixoto',
                  'Assunção','Damião','Falcão','Leão','Sá','Bezerra','Vieira','Xavier','Coelho','Fontes',
                  'Prates','Tavares','Valadares','Arruda','Camargo','Machado','Bueno','Pimentel'])[1 + (i / 60) % 50]
        || ' ' ||
           (ARRAY['Silva','Santos','Oliveira','Souza','Costa','Pereira','Almeida','Nascimento','Freitas',
                  'Batista','Campos','Castro','Dias','Monteiro','Moura','Cavalcanti','Duarte','Farias',
                  'Siqueira','Lacerda','Rezende','Andrade','Melo','Vasconcelos','Pinto','Rangel','Porto',
                  'Figueira','Lobo','Cunha','Braga','Sampaio','Cordeiro','Macedo','Aragão','Brito',
                  'Quintino','Leite','Paiva','Antunes','Jesus','Amaral','Franco','Chaves','Requião',
                  'Félix','Lemes','Naves','Fiúza','Cançado'])[1 + (i / 3000) % 50]
$$;

-- The work units synthetic employees are spread over: the demo sectors, in this order.
CREATE OR REPLACE FUNCTION public.orvel_setores_sinteticos() RETURNS integer[]
    LANGUAGE sql IMMUTABLE
    AS $$ SELECT ARRAY[1344, 1313, 1356, 7, 1355, 1795, 1325, 1400, 1401, 1410, 1500, 1510, 1520,
                       1530, 1540, 1600, 1610, 1620, 2010, 2020] $$;
